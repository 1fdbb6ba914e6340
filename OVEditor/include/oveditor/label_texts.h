#pragma once
// The label model's text numbers and bar code error numbers as the
// editor's texts: the resource data file "label-texts.txt" of the
// library's resources, read once. Its lines:
//   text <number> <string id>        the text of that string
//   fixed <number> "<text>"          a text that is not translated
//   barcode <error> <string id>      the message of a bar code error
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/cstring.h"

namespace oveditor {

struct LabelText {
    unsigned stringId = 0;  // 0: the fixed text
    CString fixedText;
};

class LabelTexts {
public:
    // Lines that cannot be read go to `problems` ("file:line: why") and are
    // left out.
    static LabelTexts Read(const std::filesystem::path& file, std::vector<std::string>* problems = nullptr);

    std::optional<LabelText> Text(int number) const;
    std::optional<unsigned> BarcodeError(int error) const;
    const std::map<int, LabelText>& Texts() const { return texts_; }
    const std::map<int, unsigned>& BarcodeErrors() const { return barcodeErrors_; }

private:
    std::map<int, LabelText> texts_;
    std::map<int, unsigned> barcodeErrors_;
};

// The library's own tables, read on first use from its resource folder.
const LabelTexts& Tables();
std::filesystem::path LabelTextsFile();

}  // namespace oveditor
