/*
 * Fills the global type registry once, before any test runs, so tests that look types up there
 * find them.
 */
#include <gtest/gtest.h>

#include "app/ComponentRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/content/ContentTestTypes.h"

int main(int argc, char** argv) {
    game::RegisterAllComponents(eng::TypeRegistry::Global());
    contenttest::RegisterContentTestTypes(eng::TypeRegistry::Global());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
