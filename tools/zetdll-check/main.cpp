// zetdll-check: tells the people who prepare installation media what the plug-in will silently
// drop, read otherwise than it is written, or most likely not mean.
//
//   zetdll-check [--mask MASK] [--previous OLD_CATALOGUE] [--json] [--quiet] CATALOGUE
//                [MEDIA_FOLDER]
//   zetdll-check --version
//
// Every finding is one line "FILE:LINE: error: MESSAGE" (or "warning:"), then one summary line.
// Exit status: 1 when there is an error, 2 for bad usage or an unreadable argument, else 0.
#include "platform/files.h"
#include "tools/common/hostpaths.h"
#include "tools/zetdll-check/cataloguecheck.h"
#include "tools/zetdll-check/findings.h"
#include "tools/zetdll-check/mediacheck.h"
#include "tools/zetdll-check/previouscheck.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Exit statuses: kErrors when any error finding was made, kUsage for bad arguments or an input
// path that cannot be read.
constexpr int kClean = 0;
constexpr int kErrors = 1;
constexpr int kUsage = 2;

// Parsed command line; each optional field stays empty when its option was not given.
struct Options {
    bool version = false;
    std::optional<std::string> mask;
    std::optional<std::string> previous;
    bool json = false;
    bool quiet = false;
    std::string catalogue;
    std::optional<std::string> media;
};

int usage() {
    std::fputs("usage: zetdll-check [--mask MASK] [--previous OLD_CATALOGUE] [--json] [--quiet]\n"
               "                    CATALOGUE [MEDIA_FOLDER]\n"
               "       zetdll-check --version\n",
               stderr);
    return kUsage;
}

bool parseOptions(const std::vector<std::string>& args, Options& options) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--version") {
            options.version = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--mask" && i + 1 < args.size()) {
            options.mask = args[++i];
        } else if (arg == "--previous" && i + 1 < args.size()) {
            options.previous = args[++i];
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    // --version is accepted only when it is the sole argument, whatever else was parsed.
    if (options.version) return args.size() == 1;
    // One catalogue is required and one media folder is optional; a third positional argument is
    // bad usage.
    if (positional.empty() || positional.size() > 2) return false;
    options.catalogue = positional[0];
    if (positional.size() == 2) options.media = positional[1];
    return true;
}

// counted(1, "error", "errors") gives "1 error", counted(0, ...) gives "0 errors".
std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// One line such as "zetdll-check: 12 dictionaries read, 3 selected by mask M; 1 error, 0
// warnings"; the counts cover all findings, including those --quiet keeps from the report.
std::string summary(const Options& options, const zetcheck::CatalogueCheck& check,
                    const zetcheck::Findings& findings) {
    std::string line = "zetdll-check: ";
    if (!check.read) {
        line += "the catalogue cannot be read";
    } else {
        line += counted(check.dictionaries, "dictionary", "dictionaries") + " read";
        if (options.mask)
            line += ", " + std::to_string(check.selected) + " selected by mask " + *options.mask;
    }
    return line + "; " + counted(findings.count(zetcheck::Severity::error), "error", "errors") +
           ", " + counted(findings.count(zetcheck::Severity::warning), "warning", "warnings") +
           "\n";
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(zettools::arguments(argc, argv), options)) return usage();
    if (options.version) {
        std::puts("zetdll-check " ZET_VERSION);
        return kClean;
    }
    // An unreadable catalogue ends the run with the usage status before any check runs.
    if (!zet::platform::readFileBytes(options.catalogue)) {
        std::fprintf(stderr, "zetdll-check: cannot read the catalogue %s\n",
                     options.catalogue.c_str());
        return kUsage;
    }
    zetcheck::Findings findings;
    const zetcheck::CatalogueCheck check =
        zetcheck::checkCatalogue(options.catalogue, options.mask, findings);
    // The media and previous checks run after the catalogue check and use its result; a folder or
    // previous catalogue that cannot be read stops the run with kUsage and prints no report.
    if (options.media &&
        !zetcheck::checkMedia(*options.media, options.catalogue, check, findings)) {
        std::fprintf(stderr, "zetdll-check: cannot read the media folder %s\n",
                     options.media->c_str());
        return kUsage;
    }
    if (options.previous &&
        !zetcheck::checkAgainstPrevious(*options.previous, options.catalogue, check, findings)) {
        std::fprintf(stderr, "zetdll-check: cannot read the previous catalogue %s\n",
                     options.previous->c_str());
        return kUsage;
    }

    // --quiet drops warnings only from what is printed; the exit status below follows errors
    // alone, so it is the same with or without it.
    std::vector<zetcheck::Finding> shown = findings.sorted();
    if (options.quiet)
        std::erase_if(shown, [](const auto& f) { return f.severity != zetcheck::Severity::error; });
    const std::string report =
        options.json ? zetcheck::formatJson(shown) : zetcheck::formatText(shown);
    std::fputs(report.c_str(), stdout);
    // With --json the standard output is the array alone; the summary goes beside it.
    std::fputs(summary(options, check, findings).c_str(), options.json ? stderr : stdout);
    return findings.count(zetcheck::Severity::error) > 0 ? kErrors : kClean;
}
