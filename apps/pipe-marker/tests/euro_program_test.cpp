// The European program on its main window: what it settles at start, the
// wizard run from the start panel for each marker style, editing the shown
// label, the cancels, the supply change, Caps Lock and the translators' dump.
#include "euro_fixture.h"

#include <fstream>
#include <iterator>

#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "ovappres/vres_interface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/panel_edit_ductlabel_data.h"
#include "saved_view.h"
#include "testsupport/files.h"

namespace euro_program_test {

using namespace euro_test;
using namespace pipemarker;
using namespace display::steps;
using Panel = PanelEditDuctlabelData;

// The low bit of GetKeyState is the toggle, on or off; whether the key is held down is in the high
// bit, which is masked away.
bool CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

TEST_F(EuroProgram, StartsOnTheStartPanelWithTheDocumentTypeOfItsCommandLine) {
    struct Case {
        // Only the words after the program's name: OpenProgram puts the name in front itself.
        std::vector<const char*> args;
        const char* docType;  // below the program folder
        const char16_t* extension;
        bool clp;
    } cases[] = {
        {{}, "Applications\\RURA DuctLabel\\doctype.ini", u"hpm", false},
        {{"FileExt", "CPM"}, "Applications\\CLP DuctLabel\\doctype.ini", u"CPM", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docType);
        OpenProgram(c.args);
        EXPECT_EQ(model->GetDocTypePath(), OrviaSettings()->ProgramFolder + CString(c.docType).Str().c_str());
        // The extension keeps the letter case of the command line: "CPM" comes back as "CPM" and
        // gives the pattern "*.CPM", while no argument at all gives "hpm".
        EXPECT_EQ(euroApp.DocumentExtension(), CString(c.extension));
        EXPECT_EQ(OrviaSettings()->DocumentFilePattern, CString(u"*.") + c.extension);
        EXPECT_EQ(session->clpMode, c.clp);
        // The start panel offers a new marker or a saved one.
        EXPECT_TRUE(Visible(Panel::kNewFileId));
        EXPECT_TRUE(Visible(Panel::kOpenId));
        EXPECT_FALSE(Visible(Panel::kEditId));
        EXPECT_EQ(window->StartPanel()->HelpHeader(), CEuroDuctlabelDlg::kStartingHeader);
        EXPECT_FALSE(window->EnablePrintButton());
        // The label model's questions reach the program.
        EXPECT_NE(model->m_pDataTooLongCallback, nullptr);
        EXPECT_NE(model->m_pFontByNameCallback, nullptr);
        EXPECT_EQ(session->normValue, kNormDin2403);
        EXPECT_EQ(session->normName, CString(u"DIN 2403 (Germany/Switzerland)"));
        // Start-up alone must not run the wizard; its pages wait for Create New File.
        EXPECT_TRUE(pages->shown.empty());
        // The fixture has one window, and OpenProgram puts a new one in its place, so each case
        // must end its own window first.
        CloseProgram();
    }
}

TEST_F(EuroProgram, EachStyleRunsItsPagesFromCreateNewFileToAShownMarker) {
    struct Case {
        int style;
        // 0 in the rows whose pages do not include SymbolType, where the value is never read.
        int symbolChoice;
        std::vector<CString> graphics;
        std::vector<std::string> pages;
    } cases[] = {
        {kStyleStandard, 0, {}, {"Style", "StandardDimensions", "Contents", "Legend", "Graphics", "Arrows"}},
        {kStyleRollform, 0, {}, {"Style", "RolltapeDimensions", "Contents", "Legend", "Graphics"}},
        {kStyleSymbolArrow, kSymbolArrowType, {}, {"Style", "RolltapeDimensions", "Contents", "SymbolType"}},
        {kStyleSymbolArrow, kSymbolType, {CString(u"\\Graphics\\Arrows\\a.wmf")},
         {"Style", "RolltapeDimensions", "Contents", "SymbolType", "Graphics"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.symbolChoice));
        OpenProgram();
        // The answers are set after OpenProgram, since it makes a fresh ScriptedPages with default
        // answers and an empty record of shown pages.
        pages->style = c.style;
        pages->symbolChoice = c.symbolChoice;
        pages->graphics = c.graphics;
        screen.Run(TapOn(Panel::kNewFileId));
        screen.RunUntilIdle();
        // The whole list is compared, so a page too many, one left out or a changed order fails.
        // Only the Standard style reaches Arrows, and a symbol tape goes through Graphics where an
        // arrow tape ends at SymbolType.
        EXPECT_EQ(pages->shown, c.pages);
        ASSERT_EQ(session->markers.size(), 1u);
        EXPECT_EQ(session->markers[0].m_nStyle, c.style);
        EXPECT_EQ(model->GetDuctlabelType(), MarkerTypeOf(c.style));
        // DIN 2403 "Water": White on Green.
        EXPECT_EQ(model->GetDuctlabelInfo().background, PaletteColor(60, 132, 52));
        EXPECT_EQ(model->GetDuctlabelInfo().textColour, PaletteColor(255, 255, 255));
        EXPECT_TRUE(model->IsDocumentModified());
        // The start panel now edits the marker.
        EXPECT_TRUE(Visible(Panel::kEditId));
        EXPECT_FALSE(Visible(Panel::kNewFileId));
        EXPECT_EQ(window->StartPanel()->HelpHeader(), CEuroDuctlabelDlg::kEditingHeader);
        EXPECT_TRUE(window->EnablePrintButton());
        CloseProgram();
    }
}

TEST_F(EuroProgram, EditLabelDataReplacesTheShownLabelAndNeedsAMarker) {
    OpenProgram();
    // The refusal is a popup, so it needs a scripted tap on OK; RunWith also fails the test if the
    // text differs or a tap is left over.
    RunWith({TextIs(OVErrorMsgDlg::kTextId, u"A DuctLabel has not been created.\nThis function is currently disabled."),
             TapOn(IDOK)},
            [&] { window->DoLabelButton(0, nullptr); });
    EXPECT_TRUE(pages->shown.empty());

    MakeMarker();
    // MakeMarker has recorded its own pages; without the clear they would stand in front of those
    // of the edit.
    pages->shown.clear();
    pages->legend = u"Steam";
    window->DoLabelButton(0, nullptr);
    screen.RunUntilIdle();
    // An edit enters the wizard at Legend: style, dimensions and contents are kept from the label
    // and not asked again.
    EXPECT_EQ(pages->shown, (std::vector<std::string>{"Legend", "Graphics", "Arrows"}));
    ASSERT_EQ(session->markers.size(), 1u);
    EXPECT_EQ(session->markers[0].m_pStandard->legend, CString(u"Steam"));

    // A wizard for one more label, left early on another style, does not
    // change what Edit Label Data edits.
    pages->style = kStyleRollform;
    // The Style page has by then answered Rollform, so the wizard is left with a style that
    // differs from the shown Standard label's.
    pages->results["RolltapeDimensions"] = kPageCancel;
    AddLabel();
    ASSERT_EQ(session->markers.size(), 1u);
    // This takes away the Cancel, but the Style answer stays Rollform. The edit below must still
    // follow the marker's own record and show Arrows, a page that a Rollform label does not have.
    pages->results.clear();
    pages->shown.clear();
    pages->legend = u"Oil";
    window->DoLabelButton(0, nullptr);
    screen.RunUntilIdle();
    EXPECT_EQ(pages->shown, (std::vector<std::string>{"Legend", "Graphics", "Arrows"}));
    ASSERT_EQ(session->markers.size(), 1u);
    EXPECT_EQ(session->markers[0].m_nStyle, kStyleStandard);
    // The Standard data hangs on a pointer, so it is checked before the next line reads through
    // it.
    ASSERT_NE(session->markers[0].m_pStandard, nullptr);
    EXPECT_EQ(session->markers[0].m_pStandard->legend, CString(u"Oil"));
}

TEST_F(EuroProgram, CancelEndsANewMarkerAndShowsAnExistingOneAgain) {
    OpenProgram();
    // The page is cancelled before any label exists, so there is nothing to go back to and the
    // start panel stays on its first choices.
    pages->results["Legend"] = kPageCancel;
    MakeMarker();
    EXPECT_TRUE(session->markers.empty());
    EXPECT_FALSE(Visible(Panel::kEditId));

    pages->results.clear();
    MakeMarker();
    AddLabel();
    ASSERT_EQ(session->markers.size(), 2u);
    // Editing the shown label, then Cancel: it is built again as it was.
    pages->results["Legend"] = kPageCancel;
    // ScriptedPages::Legend writes its text into the argument even when it answers Cancel. "Oil"
    // therefore does reach the wizard, and the checks below show that it is dropped from both the
    // record and the session's working copy.
    pages->legend = u"Oil";
    window->DoLabelButton(0, nullptr);
    screen.RunUntilIdle();
    ASSERT_EQ(session->markers.size(), 2u);
    EXPECT_EQ(session->markers[1].m_pStandard->legend, CString(u"Water"));
    EXPECT_EQ(session->standard.legend, CString(u"Water"));
    EXPECT_GT(model->GetLabelObjectCount(), 0);
}

TEST_F(EuroProgram, ASupplyChangeKeepsTheMarkerAndAnEmptyLabelFollowsTheSupply) {
    OpenProgram();
    MakeMarker();
    const int objects = model->GetLabelObjectCount();
    // An empty label would make the equal counts below prove nothing.
    ASSERT_GT(objects, 0);
    EXPECT_EQ(window->DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true), 1.0f);
    EXPECT_EQ(model->GetLabelObjectCount(), objects);
    EXPECT_EQ(session->markers.size(), 1u);
}

TEST_F(EuroProgram, SleepStartsANewMarker) {
    OpenProgram();
    MakeMarker();
    // A new marker counts as changed. With the flag at 0 there is nothing to save, and no taps are
    // scripted here to answer a question.
    model->SetModifiedFlag(0);
    window->DoPreSleep();
    EXPECT_TRUE(session->markers.empty());
    EXPECT_FALSE(window->EnablePrintButton());
    EXPECT_TRUE(Visible(Panel::kNewFileId));
}

TEST_F(EuroProgram, TheSavedViewSettingIsZeroWhileItRunsAndGivenBackAtItsEnd) {
    pipe_marker_test::ExpectTheSavedViewSettingGivenBack(
        root / "Store",
        [&]() -> OVEditorMainWnd& {
            OpenProgram();
            return *window;
        },
        [&] { CloseProgram(); });
}

TEST_F(EuroProgram, CapsLockFollowsTheInputMethodAndIsGivenBack) {
    // Caps Lock can only be flipped, not set, so the key is pressed and released just when the
    // present state is the wrong one.
    const auto setCapsLock = [](bool on) {
        if (CapsLockOn() == on) return;
        keybd_event(BYTE(VK_CAPITAL), 0, 0, 0);
        keybd_event(BYTE(VK_CAPITAL), 0, KEYEVENTF_KEYUP, 0);
    };
    for (bool ime : {false, true}) {
        testsupport::WriteFile(root / "Store" / "Hostlayer.ini",
                               std::string("[HostCore]\r\nIMESupported=") + (ime ? "1" : "0") + "\r\n");
        // Both starting states are tried, so that a program that leaves the key alone cannot pass:
        // with an input method and Caps Lock found on, it must be off while the window lives.
        for (bool found : {false, true}) {
            SCOPED_TRACE(std::string(ime ? "input method" : "none") + (found ? ", found on" : ", found off"));
            // The window while it lives.
            setCapsLock(found);
            OpenProgram();
            EXPECT_EQ(CapsLockOn(), !ime);
            CloseProgram();
            // The whole program, its main window running until the script
            // ends, gives back the state it found.
            setCapsLock(found);
            // OpenProgram does this for the window tests; InitInstance is called directly here, so
            // the printer object has to be made first.
            CEPrinter::Create(link);
            // The last argument is true, where RunWith passes false: the end of the script must
            // end the main window's run, or InitInstance would not return.
            screen.Attach({WaitMs(10)}, {}, true);
            euroApp.InitInstance();
            EXPECT_EQ(CapsLockOn(), found);
            // The script's end asked the thread to quit: that is over now.
            MSG quit;
            // A quit message left in the queue would reach the message loops of the next pass.
            while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
        }
    }
    // The key's state outlives this test's windows, so it is left off for whatever runs next.
    setCapsLock(false);
}

TEST_F(EuroProgram, TheTranslatorsDumpHoldsEachLanguagesStrings) {
    testsupport::WriteFile(root / "Windows/languages.ini", "[English]\r\nPrefix=EN_\r\n[German]\r\nPrefix=DE_\r\n");
    // The doubled backslashes put the characters \r\n into the file, not a line break. The file
    // holds string 111 alone, so the German section further down also shows that a string without
    // a translation comes out in English.
    testsupport::WriteFile(app::ResourceRoot() / "EuroDuctlabel/lang/DE_.txt", "111\tNeue Markierung\\r\\nZweite Zeile\n");
    OpenProgram();
    // The dump goes to the memory card's folder and is refused without it, as the end of the test
    // checks.
    fs::create_directories(Host(u"\\storage card"));
    ASSERT_TRUE(window->DumpLanguageStrings());
    std::ifstream in(Host(u"\\storage card\\langstrings.txt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the byte-order mark of UTF-16 with the low byte first.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
    std::u16string text;
    // Two bytes make one character, low byte first: 41 00 gives 0x0041, "A". The casts to an
    // unsigned byte matter above 7F, where a signed char would spread its sign: FC 00 must give
    // 0x00FC, not 0xFFFC.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8)));
    EXPECT_NE(text.find(u"\nEnglish\n\nEuroDuctlabel\nBlack/White (tape),"), std::u16string::npos);
    // A text's line breaks are written out.
    EXPECT_NE(text.find(u"answer the questions page by page.\\r\\nTo print"), std::u16string::npos);
    EXPECT_NE(text.find(u"\nDIN 2403 (Germany/Switzerland),"), std::u16string::npos);
    EXPECT_NE(text.find(u"\n-------------------------------------------\n"), std::u16string::npos);
    EXPECT_NE(text.find(u"\nGerman\n\nEuroDuctlabel\nBlack/White (tape),"), std::u16string::npos);
    EXPECT_NE(text.find(u"\nNeue Markierung\\r\\nZweite Zeile\n"), std::u16string::npos);
    // Back in English afterwards.
    CString name;
    // String 111 is the one with a German text, so it would show if the dump had left the program
    // in its last language.
    name.LoadString(111);
    EXPECT_EQ(name.Left(10), CString(u"To make a "));
    // No memory card: nothing is written.
    fs::remove_all(Host(u"\\storage card"));
    EXPECT_FALSE(window->DumpLanguageStrings());
}

}  // namespace euro_program_test

namespace euro_program_test {

using namespace euro_test;
using namespace pipemarker;

TEST_F(EuroProgram, HelpTopicsAndTheMarkerPreview) {
    OpenProgram();
    CArray<int> headers, bodies;
    CStringArray headerTexts;
    window->GetHelpArrays(headers, bodies, headerTexts);
    // The program's own two topics are the last ones, after those the framework may add; two
    // entries are needed for last - 1 to be a valid index.
    ASSERT_GE(headers.GetSize(), 2);
    const INT_PTR last = headers.GetSize() - 1;
    EXPECT_EQ(headers[last - 1], CEuroDuctlabelDlg::kStartingHeader);
    EXPECT_EQ(bodies[last - 1], CEuroDuctlabelDlg::kStartingBody);
    EXPECT_EQ(headers[last], CEuroDuctlabelDlg::kEditingHeader);
    EXPECT_EQ(headerTexts[last - 1], CString(u"Pipe marker - Starting"));

    // The resource interface's preview builds a marker file's first label
    // without asking and without taking it into the marker.
    MarkerList labels;
    InfoHolderStandard steam;
    steam.legend = u"Steam";
    steam.contentsIndex = 3;
    labels.emplace_back(steam, kNormDin2403);
    ASSERT_TRUE(WriteMarkerFile(u"\\Store\\preview.pmd", labels, Variant::kEuro));
    ASSERT_NE(euroApp.Resources()->m_pPreviewMarkerCallback, nullptr);
    EXPECT_EQ(euroApp.Resources()->m_pPreviewMarkerCallback(u"\\Store\\preview.pmd", nullptr), 1);
    EXPECT_GT(model->GetLabelObjectCount(), 0);
    // The preview fills the session's working copy, as an edit does, but the marker's list stays
    // empty and the rebuilding flag is down again afterwards.
    EXPECT_EQ(session->standard.legend, CString(u"Steam"));
    EXPECT_TRUE(session->markers.empty());
    EXPECT_FALSE(session->rebuilding);
    // A file that is not there gives 0, where a preview that was built gives 1.
    EXPECT_EQ(euroApp.Resources()->m_pPreviewMarkerCallback(u"\\Store\\missing.pmd", nullptr), 0);
}

}  // namespace euro_program_test
