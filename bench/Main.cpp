/*
 * Registers the component types before the benchmarks run, then hands over to the library; an
 * unrecognised argument ends with 1.
 */
#include <benchmark/benchmark.h>

#include "app/ComponentRegistration.h"
#include "engine/core/TypeRegistry.h"

int main(int argc, char** argv) {
    game::RegisterAllComponents(eng::TypeRegistry::Global());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
