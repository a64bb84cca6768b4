/*
 * Runs the content validator from the command line, printing its problems, coverage and a total.
 */
#include "app/ValidateContentCommand.h"

#include <iostream>
#include <string_view>

#include "engine/content/ContentDir.h"
#include "app/ContentValidator.h"

namespace game {

int ValidateContentCommand(int argc, char** argv) {
    std::filesystem::path contentDir = eng::ContentDir::Get();
    // Arguments 0 and 1 are the program and the command itself.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A --content-dir without a value falls through to the usage text and exit code 2.
        if (arg == "--content-dir" && i + 1 < argc) {
            contentDir = argv[++i];
        } else {
            std::cerr << "usage: lassodrop --validate-content [--content-dir DIR]\n";
            return 2;
        }
    }
    ContentValidator validator(contentDir);
    const auto& problems = validator.Run();
    for (const std::string& problem : problems) std::cout << problem << '\n';
    validator.PrintCoverage(std::cout);
    std::cout << problems.size() << " content problem" << (problems.size() == 1 ? "" : "s") << '\n';
    // Exit code 1 lets scripts tell content problems from wrong usage.
    return problems.empty() ? 0 : 1;
}

}  // namespace game
