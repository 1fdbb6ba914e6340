// The European program's marker documents: the label document and its
// ".pmd" saved together through the save popup, opened again from the
// label, deleted together; each answer of "Save Changes?" and where it
// leads (New, Home, the framework's question before sleep).
#include "euro_fixture.h"

#include "ovcontrols/ov_settings.h"
#include "oveditor/file_popups.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "pipe_marker/panel_edit_ductlabel_data.h"

namespace euro_documents_test {

using namespace euro_test;
using namespace pipemarker;
using namespace display::steps;

constexpr const char16_t* kSaveQuestion = u"Save changes to label?";

// The save popup's taps that save the label under the name.
std::vector<display::ScriptStep> SaveAs(const char16_t* name) {
    std::vector<display::ScriptStep> taps{TapOn(PopupFileBase::kFileNameId), KeyPress(VK_END)};
    for (int i = 0; i < 24; ++i) taps.push_back(KeyPress(VK_BACK));
    taps.push_back(Type(name));
    taps.push_back(TapOn(IDOK));
    return taps;
}

std::vector<display::ScriptStep> Then(std::vector<display::ScriptStep> first, std::vector<display::ScriptStep> more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

class Documents : public EuroProgram {
protected:
    // A marker of two labels, "Water" and "Oil", modified.
    void MakeTwoLabels() {
        OpenProgram();
        MakeMarker();
        pages->legend = u"Oil";
        pages->contentsIndex = 7;
        AddLabel();
        ASSERT_EQ(session->markers.size(), 2u);
        ASSERT_TRUE(model->IsDocumentModified());
    }
    // The saved label document of that name, anywhere among the saved files.
    fs::path Saved(const std::string& file) {
        const fs::path folder = Host(OrviaSettings()->SavedFilesFolder);
        if (!fs::exists(folder)) return {};
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().filename() == file) return entry.path();
        return {};
    }
    CString DevicePathOf(const fs::path& host) {
        std::string relative = fs::relative(host, root.path()).string();
        for (char& c : relative)
            if (c == '/') c = '\\';
        return CString(app::FromUtf8("\\" + relative));
    }
    bool Ask() {
        bool answer = false;
        RunWith(expected, [&] { answer = euroApp.AskToSaveChanges(nullptr); });
        return answer;
    }
    std::vector<display::ScriptStep> expected;
};

TEST_F(Documents, SavingWritesTheLabelAndItsMarkerFileAndOpeningShowsTheFirstLabel) {
    MakeTwoLabels();
    expected = Then({TextIs(OVErrorMsgDlg::kTextId, kSaveQuestion), TapOn(IDYES)}, SaveAs(u"M1"));
    EXPECT_TRUE(Ask());
    const fs::path label = Saved("M1.hpm");
    ASSERT_FALSE(label.empty());
    EXPECT_TRUE(fs::exists(label.parent_path() / "M1.pmd"));

    session->NewMarker();
    EXPECT_TRUE(session->markers.empty());
    CString path = DevicePathOf(label);
    window->OpenLabel(path);
    screen.RunUntilIdle();
    ASSERT_EQ(session->markers.size(), 2u);
    EXPECT_EQ(session->markers[1].m_pStandard->legend, CString(u"Oil"));
    EXPECT_EQ(session->currentEntryNumber, 1);
    EXPECT_EQ(session->standard.legend, CString(u"Water"));
    EXPECT_FALSE(model->IsDocumentModified());
    EXPECT_TRUE(Visible(PanelEditDuctlabelData::kEditId));

    // Deleting the label deletes its marker file too.
    CEuroDuctlabelApp::DeleteMarkerFileCallback(path, &euroApp);
    EXPECT_FALSE(fs::exists(label.parent_path() / "M1.pmd"));
}

TEST_F(Documents, EachAnswerOfTheSaveQuestion) {
    MakeTwoLabels();
    const auto question = [](int tap) {
        return std::vector<display::ScriptStep>{TextIs(OVErrorMsgDlg::kTextId, kSaveQuestion), TapOn(tap)};
    };
    expected = question(IDNO);
    EXPECT_TRUE(Ask());
    expected = question(IDCANCEL);
    EXPECT_FALSE(Ask());
    // Yes with the save popup cancelled saves nothing and goes no further.
    expected = Then(question(IDYES), {TapOn(IDCANCEL)});
    EXPECT_FALSE(Ask());
    expected = Then(question(IDYES), SaveAs(u"M2"));
    EXPECT_TRUE(Ask());
    const fs::path m2 = Saved("M2.hpm");
    ASSERT_FALSE(m2.empty());
    EXPECT_TRUE(fs::exists(m2.parent_path() / "M2.pmd"));

    // A marker file that cannot be written: told, and not taken as saved.
    fs::create_directories(m2.parent_path() / "M3.pmd" / "in the way");
    model->SetModifiedFlag(1);
    expected = Then(Then(question(IDYES), SaveAs(u"M3")),
                    {TextIs(OVErrorMsgDlg::kTextId, u"The marker data could not be saved. The label was saved without it."),
                     TapOn(IDOK)});
    EXPECT_FALSE(Ask());

    // Unchanged: nothing is asked.
    model->SetModifiedFlag(0);
    expected = {};
    EXPECT_TRUE(Ask());
}

TEST_F(Documents, CancelKeepsTheMarkerForNewAndHome) {
    MakeTwoLabels();
    pages->shown.clear();
    RunWith({TextIs(OVErrorMsgDlg::kTextId, kSaveQuestion), TapOn(IDCANCEL)}, [&] {
        window->DoNewFile(nullptr);
        screen.RunUntilIdle();
    });
    EXPECT_EQ(session->markers.size(), 2u);
    EXPECT_TRUE(pages->shown.empty());

    bool quit = true;
    RunWith({TextIs(OVErrorMsgDlg::kTextId, kSaveQuestion), TapOn(IDCANCEL)}, [&] {
        window->DoHomeButton(0, 0);
        MSG msg;
        quit = PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    });
    EXPECT_FALSE(quit);
    EXPECT_EQ(session->markers.size(), 2u);

    // No: Home ends the program.
    RunWith({TextIs(OVErrorMsgDlg::kTextId, kSaveQuestion), TapOn(IDNO)}, [&] {
        window->DoHomeButton(0, 0);
        MSG msg;
        quit = PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    });
    EXPECT_TRUE(quit);
}

TEST_F(Documents, BeforeSleepTheFrameworksQuestionSavesBothFiles) {
    MakeTwoLabels();
    RunWith(Then({TapOn(IDYES)}, SaveAs(u"Sleepy")), [&] { window->AskToSaveChanges(nullptr, false); });
    const fs::path label = Saved("Sleepy.hpm");
    ASSERT_FALSE(label.empty());
    EXPECT_TRUE(fs::exists(label.parent_path() / "Sleepy.pmd"));
    window->DoPreSleep();
    EXPECT_TRUE(session->markers.empty());
}

// The printer about to sleep asks about the changed marker: Cancel keeps
// it as it is, still changed; No gives it up for the start panel.
TEST_F(Documents, BeforeSleepCancelKeepsTheMarkerAndNoGivesItUp) {
    const auto aboutToSleep = static_cast<COrviaPrinter::AppMessage_t>(8);
    MakeTwoLabels();
    RunWith({TextIs(OVErrorMsgDlg::kTextId, kSaveQuestion), TapOn(IDCANCEL)},
            [&] { window->ProcessPrinterMessage(aboutToSleep); });
    EXPECT_EQ(session->markers.size(), 2u);
    EXPECT_TRUE(model->IsDocumentModified());
    RunWith({TextIs(OVErrorMsgDlg::kTextId, kSaveQuestion), TapOn(IDNO)},
            [&] { window->ProcessPrinterMessage(aboutToSleep); });
    EXPECT_TRUE(session->markers.empty());
}

TEST_F(Documents, SaveWithoutAMarkerIsRefused) {
    OpenProgram();
    RunWith({TextIs(OVErrorMsgDlg::kTextId, u"A DuctLabel has not been created.\nThis function is currently disabled."),
             TapOn(IDOK)},
            [&] { window->DoSaveFile(nullptr); });
}

}  // namespace euro_documents_test
