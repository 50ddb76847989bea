/*
 * Command-line entry that either bakes the assets into a folder or checks an existing one, chosen
 * by the argument count and the first argument. The exit status is 0 for success, 1 for a failed
 * check or an exception, and 2 for arguments that match no form, such as "--out" without a folder.
 */
#include <iostream>
#include <string>
#include <string_view>

#include "tools/bake/AssetChecker.h"
#include "tools/bake/Baker.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: bake [--out DIR]     draw every asset into DIR (default " << TWINPAWS_ASSETS_DIR << ")\n"
        << "       bake --check DIR     verify that the assets in DIR are complete and load\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    try {
        if (argc == 1 || (argc == 3 && mode == "--out")) {
            const std::string out = argc == 3 ? argv[2] : TWINPAWS_ASSETS_DIR;
            bake::Baker(out).Run();
            std::cout << "baked into " << out << '\n';
            return 0;
        }
        if (argc == 3 && mode == "--check") {
            // Any nonzero result becomes 1, since POSIX keeps only the low 8 bits of an exit
            // status and 256 would read as success.
            return bake::AssetChecker(argv[2]).Run(std::cout) == 0 ? 0 : 1;
        }
        if (argc == 2 && (mode == "--help" || mode == "-h")) {
            PrintUsage(std::cout);
            return 0;
        }
        PrintUsage(std::cerr);
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "bake: " << error.what() << '\n';
        return 1;
    }
}
