#pragma once
// Taps on the wizard pages by control id, shared by both programs' flows
// through their own pages, and what the label model was given to show.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/script.h"
#include "pipe_marker/dialog_dimensions.h"
#include "pipe_marker/dialog_legend.h"
#include "pipe_marker/marker_records.h"
#include "pipe_marker/marker_session.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"

namespace pipe_marker_test {

using Steps = std::vector<display::ScriptStep>;

inline Steps Then(Steps first, const Steps& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Empties the edit of that id (at most `length` characters).
inline Steps Erase(int editId, int length) {
    Steps taps{display::steps::TapOn(editId), display::steps::KeyPress(VK_END)};
    for (int i = 0; i < length; ++i) taps.push_back(display::steps::KeyPress(VK_BACK));
    return taps;
}

// The pipe's diameter on the tape dimensions page, then Next.
inline Steps Diameter(const char16_t* diameter) {
    using namespace display::steps;
    return {TapOn(CDialogDimensionsRolltape::kDiameterId), Type(diameter), TapOn(IDOK)};
}

// The legend's (first) line, then Next.
inline Steps Legend(const char16_t* text) {
    using namespace display::steps;
    return {TapOn(CDialogLegend::kFirstEditId), Type(text), TapOn(IDOK)};
}

// The length of tape that goes once round a pipe of that diameter, with
// its overlap.
inline double TapeRound(double diameter) { return diameter * 1.15 * 3.14; }

// What the label shows: its texts and picture files.
struct OnTheLabel {
    std::vector<std::u16string> texts;
    std::vector<CString> pictures;
    bool Holds(const std::u16string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
};

inline OnTheLabel Shown(VInterface& model) {
    OnTheLabel shown;
    for (const auto& object : model.Doc().Current().Objects()) {
        if (auto* text = dynamic_cast<const VDrawRichText*>(object.get())) shown.texts.push_back(text->PlainText());
        if (auto* picture = dynamic_cast<const VDrawPicture*>(object.get()))
            shown.pictures.push_back(picture->Picture().file);
    }
    return shown;
}

// The one label a flow made, as the label model was given it.
struct MadeLabel {
    int style;
    double markerLength;  // along the pipe, inches; 0: not checked
    COLORREF background, text;
    std::vector<std::u16string> texts;  // among the label's texts
    CString picture;                    // the one picture along the tape; empty: none
};

inline void ExpectMadeLabel(const pipemarker::MarkerSession& session, VInterface& model, const MadeLabel& made) {
    ASSERT_EQ(session.markers.size(), 1u);
    EXPECT_EQ(session.markers[0].m_nStyle, made.style);
    EXPECT_EQ(model.GetDuctlabelType(), pipemarker::MarkerTypeOf(made.style));
    const renderbase::MarkerInfo& info = model.GetDuctlabelInfo();
    if (made.markerLength > 0) {
        EXPECT_NEAR(info.markerLength, made.markerLength, 1e-9);
    }
    EXPECT_EQ(info.background, made.background);
    EXPECT_EQ(info.textColour, made.text);
    const OnTheLabel shown = Shown(model);
    for (const std::u16string& text : made.texts) EXPECT_TRUE(shown.Holds(text)) << app::ToUtf8(text);
    const std::size_t pictures = made.picture.IsEmpty() ? 0 : std::max<std::size_t>(shown.pictures.size(), 1);
    EXPECT_EQ(shown.pictures, std::vector<CString>(pictures, made.picture));
}

// A 2 x 2 picture, 24 bits per pixel.
inline std::string SmallBmp() {
    const auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    };
    const auto le16 = [](std::uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    const std::string pixels(16, '\x40');
    return "BM" + le32(54 + 16) + le32(0) + le32(54) + le32(40) + le32(2) + le32(2) + le16(1) + le16(24) + le32(0) +
           le32(16) + le32(2835) + le32(2835) + le32(0) + le32(0) + pixels;
}

}  // namespace pipe_marker_test
