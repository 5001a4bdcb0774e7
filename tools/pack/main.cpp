#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "commands.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <string>

namespace {

// Bad input is answered with one line, whatever raised it.
int Fail(std::string_view message) {
    base::log::Error("{}", base::ReplaceAll(base::ReplaceAll(message, "\r", " "), "\n", " "));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Packs a game folder into an app package, or publishes its content as a tree for a static server.",
        "reelhost-pack"};
    app.require_subcommand(1);

    std::string game, out;
    pack::PublishOptions publish;
    auto* package = app.add_subcommand(
        "package", "Write the app package: built-in content, deployment (and its relative caFile), bundles");
    package->add_option("GAME", game, "The game folder")->required();
    package->add_option("OUT", out, "The package folder to write")->required();

    auto* publishCommand =
        app.add_subcommand("publish", "Write the content server tree of one content version");
    publishCommand->add_option("GAME", game, "The game folder")->required();
    publishCommand->add_option("OUT", out, "The server folder to write")->required();
    publishCommand->add_option("--version", publish.version, "The content version, such as 1.0.83.12")
        ->required();
    publishCommand->add_option("--host", publish.host, "The content root address, ending in /")->required();
    publishCommand->add_flag("--force-update", publish.forceUpdate,
                             "Send players of older builds to the store");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        Fail(e.what());
        return e.get_exit_code() != 0 ? e.get_exit_code() : 2;
    }

    try {
        if (package->parsed()) pack::Package(game, out);
        if (publishCommand->parsed()) pack::Publish(game, out, publish);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return 0;
}
