#pragma once
// Pictures read back by the OCR program (tesseract), an oracle independent
// of our drawing: a printed page as it is; a screen picture, or a part of
// it, three times as large first, as the screen's small type reads far
// better so.
//
//   const auto words = testsupport::ReadWords(page, {.oneBlock = true});
//   EXPECT_EQ(testsupport::Joined(words), "Bay 2");
//   const std::string menu = testsupport::ReadText(shot, {.language = "deu", .screen = true, .crop = "800x55+0+0"});
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct OcrOptions {
    const char* language = "eng";  // as tesseract names it
    // The picture is one block of text (a label's lines) rather than a page
    // whose layout is to be found.
    bool oneBlock = false;
    // A screen picture, enlarged before it is read.
    bool screen = false;
    // Of a screen picture only this part ("WxH+X+Y"), made black on white
    // first, so that a disabled button's grey word on its dark face reads.
    std::string crop;
    // The part's type is dark on a light ground (the label view's), not
    // light on a dark button: it is made black on white without turning.
    bool darkType = false;
    // The part's type is its only coloured ink (the label view's dark red
    // note over the grey and black lines of an empty frame): only ink of
    // some colour is read, so no line crossing the letters is taken for
    // part of one.
    bool colouredType = false;
    // The part lies under the shade a popup casts over the screen behind
    // it: its light ground is mid grey, and only darker is ink.
    bool shaded = false;
};

// A word read, with its box on the picture as read (a screen picture's
// enlarged) and the line it stands on, counted from 0.
struct OcrWord {
    std::string text;
    int left = 0, top = 0, right = 0, bottom = 0;
    int line = 0;
};

// The words in reading order; none when the picture cannot be read.
std::vector<OcrWord> ReadWords(const std::filesystem::path& picture, const OcrOptions& options = {});

// The words joined by single spaces.
std::string Joined(const std::vector<OcrWord>& words);

// The text read: the words of a line joined by single spaces, the lines by
// line feeds.
std::string ReadText(const std::filesystem::path& picture, const OcrOptions& options = {});

}  // namespace testsupport
