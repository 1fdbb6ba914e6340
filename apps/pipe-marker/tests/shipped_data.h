#pragma once
// The data the label editor ships for the pipe-marker programs, linked into
// the program folder as the programs link it at start, and what their image
// buttons show of it: the JPEG faces of the document type's folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <variant>

#include "app/module_chain.h"
#include "hostlayer/cini_file.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "platform/device_root.h"
#include "platform/gdi/picture.h"
#include "widgetset/ce_three_state_button.h"

namespace pipe_marker_test {

using ButtonFaces = std::array<const char16_t*, 3>;  // normal, down, disabled
inline constexpr ButtonFaces kPanelFaces = {u"button_normal.jpg", u"button_down.jpg", u"button_disabled.jpg"};
inline constexpr ButtonFaces kMenuFaces = {u"ductlabels_med.jpg", u"ductlabels_med_f2.jpg", u"ductlabels_med_f3.jpg"};

// The source tree's label types and program folder data, in place of the
// copies beside the built programs.
inline void LinkShippedData() {
    const std::filesystem::path shipped = std::filesystem::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk";
    EXPECT_TRUE(app::LinkFolders(shipped / "ProgramFolder", hostlayer::HostFileOf(OrviaSettings()->ProgramFolder)));
    EXPECT_TRUE(app::LinkFolders(shipped / "Applications", hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder)));
}

// Each state of the button shows the face of that name in `folder`, a
// picture that loads at the button's size.
inline void ExpectButtonFaces(const CEThreeStateButton& button, const CString& folder, const ButtonFaces& faces,
                              int width, int height) {
    const int states[] = {CEThreeStateButton::kStateNormal, CEThreeStateButton::kStateDown,
                          CEThreeStateButton::kStateDisabled};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(app::ToUtf8(faces[i]));
        const auto* path = std::get_if<CString>(&button.Image(states[i]));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(*path, folder + faces[i]);
        std::string error;
        const auto picture = platform::gdi::LoadPicture(platform::ResolveDevicePath(app::ToUtf8(path->View())), &error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->Width(), width);
        EXPECT_EQ(picture->Height(), height);
    }
}

// The edit panel's button and the main menu's first label button of a
// program's main window show the faces of its label type's folder.
inline void ExpectEditButtonFaces(OVEditorMainWnd& window, CWnd* editButton, const char16_t* labelType) {
    const CString folder = OrviaSettings()->ApplicationFolder + labelType + u"\\";
    const auto* edit = dynamic_cast<CEThreeStateButton*>(editButton);
    ASSERT_NE(edit, nullptr);
    ExpectButtonFaces(*edit, folder, kPanelFaces, 122, 94);
    OVThreeStateButton label;
    window.SetupLabelButton(label, 0);
    ExpectButtonFaces(label, folder, kMenuFaces, 120, 71);
}

}  // namespace pipe_marker_test
