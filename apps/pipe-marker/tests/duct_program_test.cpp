// The duct-label program: its main window with the edit panel and the
// status "Label %d of %d", a marker of three labels, its documents (saved
// beside the label, opened, a missing or damaged marker file, each answer
// of "Save Changes?"), and the document type the command line chooses.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "display/script.h"
#include "duct_fixture.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/file_popups.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_status_bar.h"
#include "page_taps.h"
#include "pipe_marker/duct_app.h"
#include "pipe_marker/duct_dlg.h"
#include "pipe_marker/marker_file.h"
#include "pipe_marker/startup.h"
#include "platform/device_root.h"
#include "print_without_marker.h"
#include "renderbase/vinterface.h"
#include "saved_view.h"
#include "shipped_data.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace duct_program_test {

namespace fs = std::filesystem;
using namespace pipemarker;
using namespace display::steps;
using duct_test::DuctProgram;
using duct_test::ScriptedDuctPages;
using pipe_marker_test::Then;
using Panel = ductlabel::PanelEditDuctlabelData;

// Runs the duct-label program through scripted taps and then checks what a user or the disk would
// see: the status text, the visible buttons, the session's markers and the saved files. The
// window, session and model are used only after OpenProgram, and RunWith plays its taps while the
// given action waits in a popup. The document tests write a label and its marker file into the
// device root and let the program find them by device path. The last test opens no window; it
// feeds arguments to the command-line parser and resolves the document type from small ini files.
constexpr const char16_t* kSaveQuestion = u"Save changes to label?";

// The save popup's taps that save the label under the name.
std::vector<display::ScriptStep> SaveAs(const char16_t* name) {
    // The erase steps come first so that the typed name stands alone; a name already in the box
    // would otherwise become part of the file name, and the test would look for the wrong file.
    std::vector<display::ScriptStep> taps = pipe_marker_test::Erase(PopupFileBase::kFileNameId, 24);
    taps.push_back(Type(name));
    taps.push_back(TapOn(IDOK));
    return taps;
}

TEST_F(DuctProgram, StartsOnThePanelWithNoLabel) {
    OpenProgram();
    EXPECT_TRUE(Visible(Panel::kNewFileId));
    EXPECT_TRUE(Visible(Panel::kOpenId));
    EXPECT_FALSE(Visible(Panel::kEditId));
    EXPECT_EQ(Status(), CString(u"Label 0 of 0"));
    EXPECT_EQ(ductApp.Document().extension, CString(u"pm"));
    EXPECT_EQ(OrviaSettings()->DocumentFilePattern, CString(u"*.pm"));
    EXPECT_EQ(model->GetAppType(), kAppTypeDuctlabel);
}

TEST_F(DuctProgram, AMarkerOfThreeLabels) {
    OpenProgram();
    window->DoNewFile(nullptr);
    AddLabel(kStepNone);  // the new-file command has started the wizard
    // The wizard has run to its end for the first label, so each later one has to start it again
    // at the style step.
    AddLabel(kStepStyle);
    AddLabel(kStepStyle);
    ASSERT_EQ(session->markers.size(), 3u);
    EXPECT_EQ(Status(), CString(u"Label 3 of 3"));
    EXPECT_TRUE(Visible(Panel::kEditId));
    EXPECT_FALSE(Visible(Panel::kNewFileId));
    EXPECT_FALSE(Visible(Panel::kOpenId));
}

TEST_F(DuctProgram, TheSavedViewSettingIsZeroWhileItRunsAndGivenBackAtItsEnd) {
    // Opening and closing are handed over as callbacks, so the helper can look at the setting
    // before, during and after the program's run.
    pipe_marker_test::ExpectTheSavedViewSettingGivenBack(
        root / "Store",
        [&]() -> OVEditorMainWnd& {
            OpenProgram();
            return *window;
        },
        [&] { CloseProgram(); });
}

TEST_F(DuctProgram, WithoutAMarkerThePrintButtonOnlyOffersToCancelThePrintersJob) {
    OpenProgram();
    pipe_marker_test::ExpectThePrintButtonWithoutAMarker(screen, *link, *window, Host(CDuctlabelApp::kPrintFolder));
}

// Printing builds and saves each label again for the job; the marker is no
// more saved than before, so Home still asks, and Cancel keeps it.
TEST_F(DuctProgram, AfterPrintingHomeStillOffersToSaveTheMarker) {
    OpenProgram();
    window->DoNewFile(nullptr);
    AddLabel(kStepNone);
    ASSERT_EQ(session->markers.size(), 1u);
    RunWith({TapOn(IDOK)}, [&] { window->DoPrintButton(); });
    // Without print data the Home check below would pass without showing anything about printing,
    // so the test stops here.
    ASSERT_GT(link->PrintData().size(), 0u) << "nothing printed";
    RunWith({TextIs(OVErrorMsgDlg::kTextId, kSaveQuestion), TapOn(IDCANCEL)}, [&] { window->DoHomeButton(0, 0); });
    // Leaving the program would put WM_QUIT in the queue. The peek filters for that message alone
    // and must find none, so the structure is never filled or read.
    MSG quit;
    EXPECT_FALSE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "Home left without asking";
    EXPECT_EQ(session->markers.size(), 1u);
    EXPECT_TRUE(model->IsDocumentModified());
}

TEST_F(DuctProgram, EditWithoutAMarkerSaysSo) {
    OpenProgram();
    // The command is posted, not called, so it reaches the window through the message loop while
    // the script is ready to answer the popup.
    RunWith({TextIs(OVErrorMsgDlg::kTextId, u"A DuctLabel has not been created.\nThis function is currently "
                                            u"disabled."),
             TapOn(IDOK)},
            [&] { window->PostMessage(WM_COMMAND, CDuctlabelApp::kEditMarkerDataCommand, 0); });
    EXPECT_EQ(Status(), CString(u"Label 0 of 0"));
}

// The edit panel's button and the main menu's label button show the
// duct-label type's faces.
TEST_F(DuctProgram, TheEditButtonsCarryTheirImages) {
    // The shipped data has to be in place before the program opens and loads its button images.
    pipe_marker_test::LinkShippedData();
    OpenProgram();
    pipe_marker_test::ExpectEditButtonFaces(*window, window->EditPanel()->GetDlgItem(Panel::kEditId), u"DuctLabel");
}

class DuctDocuments : public DuctProgram {
protected:
    // "Line 4.pm" and its marker file of three labels in the saved files.
    fs::path WriteThreeLabels() {
        MarkerList labels;
        for (const char16_t* legend : {u"Water", u"Gas", u"Air"}) {
            InfoHolderStandard record;
            record.legendLine1 = legend;
            // The 2 is the index of the colour norm, not its number; the label model reports 12
            // for it once the label is built.
            labels.emplace_back(record, 2);
        }
        const fs::path folder = Host(OrviaSettings()->SavedFilesFolder);
        fs::create_directories(folder);
        // The label file holds only a word of text, so the legends and the count of three that the
        // tests read back can come only from the .pmd file beside it.
        testsupport::WriteFile(folder / "Line 4.pm", "label");
        testsupport::WriteFile(folder / "Line 4.pmd", EncodeMarker(labels, Variant::kDuct));
        return folder / "Line 4.pm";
    }
    CString DevicePathOf(const fs::path& host) {
        std::string relative = fs::relative(host, root.path()).string();
        for (char& c : relative)
            if (c == '/') c = '\\';
        return CString(app::FromUtf8("\\" + relative));
    }
    // Gives the program's decision after the question is answered: true means the caller may go
    // on, false that it must stay. The answer starts as false, so an action that never ran cannot
    // pass for consent.
    bool Ask(std::vector<display::ScriptStep> taps) {
        bool answer = false;
        RunWith(std::move(taps), [&] { answer = ductApp.AskToSaveChanges(nullptr); });
        return answer;
    }
};

TEST_F(DuctDocuments, AFileOfThreeLabelsOpensAtTheFirst) {
    OpenProgram();
    const fs::path label = WriteThreeLabels();
    CString path = DevicePathOf(label);
    window->OpenLabel(path);
    // Lets the work queued by the opening finish before the session and the panel are checked.
    screen.RunUntilIdle();
    ASSERT_EQ(session->markers.size(), 3u);
    // An opened marker shows its first label, whereas one built in the wizard shows the label
    // added last.
    EXPECT_EQ(Status(), CString(u"Label 1 of 3"));
    EXPECT_EQ(session->standard.legendLine1, CString(u"Water"));
    EXPECT_EQ(model->GetDuctlabelInfo().normValue, 12);
    EXPECT_FALSE(model->IsDocumentModified());
    EXPECT_TRUE(Visible(Panel::kEditId));

    // Deleting the label deletes its marker file too.
    CDuctlabelApp::DeleteMarkerFileCallback(path, &ductApp);
    // The callback was given the path of the .pm file and found the .pmd name from it.
    EXPECT_FALSE(fs::exists(label.parent_path() / "Line 4.pmd"));
    // Now it is missing: string 135, and an empty label.
    RunWith({TextIs(OVErrorMsgDlg::kTextId, u"Invalid file type.  No file has been opened"), TapOn(IDOK)},
            [&] { window->OpenLabel(path); });
    // A failed opening does not fall back on the marker shown before: the three labels loaded
    // above are gone and the panel offers a new file again.
    EXPECT_TRUE(session->markers.empty());
    EXPECT_EQ(Status(), CString(u"Label 0 of 0"));
    EXPECT_TRUE(Visible(Panel::kNewFileId));
}

// The resource interface's preview builds a marker file's first label
// without taking it into the marker; a file it cannot read previews nothing.
TEST_F(DuctDocuments, ThePreviewShowsAMarkerFilesFirstLabelOnly) {
    OpenProgram();
    const CString markerFile = DevicePathOf(WriteThreeLabels().parent_path() / "Line 4.pmd");
    VResInterface* res = VResInterface::Current();
    ASSERT_NE(res, nullptr);
    ASSERT_NE(res->m_pPreviewMarkerCallback, nullptr);
    // The preview answers 1 when it has built a label and 0 when it could not read the file, as
    // the missing path at the end shows.
    EXPECT_EQ(res->m_pPreviewMarkerCallback(markerFile, nullptr), 1);
    EXPECT_GT(model->GetLabelObjectCount(), 0);
    EXPECT_EQ(session->standard.legendLine1, CString(u"Water"));
    EXPECT_EQ(model->GetDuctlabelInfo().normValue, 12);
    // The first record is now in the session's working fields and on the label model, but the
    // marker list stays empty, so a preview adds no label to the document.
    EXPECT_TRUE(session->markers.empty());
    // The flag that marks a rebuild must not stay set once the preview has returned.
    EXPECT_FALSE(session->rebuilding);
    EXPECT_EQ(res->m_pPreviewMarkerCallback(u"\\Store\\missing.pmd", nullptr), 0);
}

TEST_F(DuctDocuments, TheCommandLineOpensASavedMarkerFile) {
    // The files must exist before the program opens, because it loads the marker while it starts.
    const fs::path label = WriteThreeLabels();
    std::string saved = "x" + app::ToUtf8(DevicePathOf(label.parent_path() / "Line 4.pmd").View());
    for (std::size_t at = saved.find(' '); at != std::string::npos; at = saved.find(' ')) saved.replace(at, 1, "%^");
    OpenProgram({"SavedFile", saved.c_str(), "ThumbNail"});
    ASSERT_EQ(session->markers.size(), 3u);
    EXPECT_EQ(Status(), CString(u"Label 1 of 3"));
}

TEST_F(DuctDocuments, SavingWritesTheMarkerFileBesideTheLabel) {
    OpenProgram();
    window->DoNewFile(nullptr);
    AddLabel(kStepNone);
    // The question is asked only for a changed document, so the answers below would mean nothing
    // without this.
    ASSERT_TRUE(model->IsDocumentModified());
    const auto question = [](int tap) {
        return std::vector<display::ScriptStep>{TextIs(OVErrorMsgDlg::kTextId, kSaveQuestion), TapOn(tap)};
    };
    // No lets the caller go on but leaves the document marked as changed, which is why the same
    // question appears for the next answers. Saving therefore has to come last.
    EXPECT_TRUE(Ask(question(IDNO)));
    EXPECT_FALSE(Ask(question(IDCANCEL)));
    // Yes with the save popup cancelled saves nothing and goes no further.
    EXPECT_FALSE(Ask(Then(question(IDYES), {TapOn(IDCANCEL)})));
    EXPECT_TRUE(Ask(Then(question(IDYES), SaveAs(u"Line 4"))));
    const fs::path label = Saved("Line 4.pm");
    ASSERT_FALSE(label.empty());
    EXPECT_TRUE(fs::exists(label.parent_path() / "Line 4.pmd"));
    EXPECT_EQ(session->markers.size(), 1u);
}

TEST(DuctDocumentType, FromTheCommandLineAndTheDocumentTypeFile) {
    // This test has no fixture, so it makes its own device root. It must stand before the first
    // device path is resolved and live until the last case is done.
    testsupport::DeviceRootFolder root{"ducttype"};
    const fs::path programFolder = platform::ResolveDevicePath("\\Windows");
    // Each ini file names a different extension, so the extension found tells which file was read.
    testsupport::WriteFile(programFolder / "Applications" / "DuctLabel" / "doctype.ini", "[FileExtension]\nExt=dpm\n");
    testsupport::WriteFile(programFolder / "Mine" / "doctype.ini", "[FileExtension]\nExt=mpm\n");
    testsupport::WriteFile(platform::ResolveDevicePath("\\Hard Disk\\Disk\\doctype.ini"), "[FileExtension]\nExt=hd\n");
    // Each case gives the arguments with the expected ini path and extension. FileExt replaces the
    // extension but leaves the path alone. TemplatePath names a folder: Mine is found under
    // \Windows, Disk only on the hard disk, and None in neither place, so its path falls back to
    // \Windows and its extension to pm.
    struct Case {
        std::vector<const char*> args;
        const char16_t* docType;
        const char16_t* extension;
    } cases[] = {
        {{}, u"\\Windows\\Applications\\DuctLabel\\doctype.ini", u"dpm"},
        {{"ThumbNail"}, u"\\Windows\\Applications\\DuctLabel\\doctype.ini", u"dpm"},
        {{"MultiFile"}, u"\\Windows\\Applications\\DuctLabel\\doctype.ini", u"dpm"},
        {{"FileExt", "xyz"}, u"\\Windows\\Applications\\DuctLabel\\doctype.ini", u"xyz"},
        {{"FileExt", "cpm"}, u"\\Windows\\Applications\\DuctLabel\\doctype.ini", u"cpm"},  // no CLP here
        {{"TemplatePath", "Mine"}, u"\\Windows\\Mine\\doctype.ini", u"mpm"},
        {{"TemplatePath", "Disk"}, u"\\Hard Disk\\Disk\\doctype.ini", u"hd"},
        {{"TemplatePath", "None"}, u"\\Windows\\None\\doctype.ini", u"pm"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const char* arg : c.args) trace += std::string(arg) + " ";
        SCOPED_TRACE(trace);
        VCommandLineInfo info;
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            const CString arg = app::FromUtf8(c.args[i]);
            // The last argument is true only for the final parameter: with FileExt and xyz it is
            // false, then true. FALSE before it says that the words come without a dash or slash.
            info.ParseParam(arg, FALSE, i + 1 == c.args.size());
        }
        // The path passed in names a folder that none of the expected results contains, so a case
        // that merely kept it would fail.
        const DocumentSetup setup = ResolveDocumentSetup(info, u"\\Windows\\Other\\doctype.ini", u"\\Windows\\",
                                                         Variant::kDuct);
        EXPECT_EQ(setup.docTypePath, CString(c.docType));
        EXPECT_EQ(setup.extension, CString(c.extension));
        EXPECT_FALSE(setup.clpMode);
    }
}

}  // namespace duct_program_test
