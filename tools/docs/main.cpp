// reelhost-docs: prints the reference of everything the scripts reach, read from the bindings, as
// Markdown. `./dev docs` writes it to docs/scripting-reference.md.
#include "base/log.h"
#include "game_reference.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    CLI::App app{"Prints the reference of every type and member that the scripts reach, as Markdown.",
                 "reelhost-docs"};
    std::string out;
    app.add_option("--out", out, "Write the reference to this file instead of standard output");
    CLI11_PARSE(app, argc, argv);

    try {
        const auto text = docs::GameScriptReference();
        if (out.empty()) {
            std::fwrite(text.data(), 1, text.size(), stdout);
        } else {
            // A plain write: the file is documentation, readable by all like its neighbours.
            std::ofstream file(out, std::ios::binary | std::ios::trunc);
            file.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!file.flush()) throw std::runtime_error("cannot write " + out);
        }
    } catch (const std::exception& e) {
        base::log::Error("reelhost-docs: {}", e.what());
        return 1;
    }
    return 0;
}
