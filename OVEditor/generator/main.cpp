// chdict-generate SOURCE FOLDER: writes the pinyin input's dictionary files
// (SGLCHAR, SGLWORD, DBL) under FOLDER from a plain-text pinyin dictionary.
#include <exception>
#include <iostream>

#include "ch_dict_generator.h"
#include "platform/command_line.h"
#include "platform/whole_file.h"

namespace {

constexpr char kUsage[] =
    "usage: chdict-generate SOURCE FOLDER\n"
    "Writes the pinyin input's dictionary (FOLDER/SGLCHAR, SGLWORD, DBL) from SOURCE, a plain-text\n"
    "pinyin dictionary with weights (\"text<TAB>syllables<TAB>weight\" lines).\n";

// Options and a third argument are refused.
std::size_t FirstRefused(const std::vector<std::string>& args) {
    // The result is the index of the first bad argument, or the number of arguments when all pass.
    // An empty argument passes, a lone "-" does not.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (i >= 2 || (!args[i].empty() && args[i][0] == '-')) return i;
    return args.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = platform::CheckCommandLine("chdict-generate", argc, argv, kUsage, FirstRefused))
        return *status;
    // argc counts the program's name too, so a missing SOURCE or FOLDER ends here.
    if (argc != 3) {
        std::cerr << kUsage;
        return 2;
    }
    std::string source;
    // The source is read in full before GenerateChDict removes the old folders, so an unreadable
    // one leaves them as they were.
    if (!platform::ReadWholeFile(argv[1], source)) {
        std::cerr << "chdict-generate: cannot read " << argv[1] << "\n";
        return 1;
    }
    // Catches the runtime_error from Write as well as what std::filesystem throws while folders
    // are removed or created.
    try {
        const auto counts = oveditor::GenerateChDict(source, argv[2]);
        std::cout << "chdict-generate: " << counts.characters << " characters, " << counts.words << " words\n";
    } catch (const std::exception& error) {
        std::cerr << "chdict-generate: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
