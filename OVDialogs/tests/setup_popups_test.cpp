// The text defaults, look settings and barcode defaults popups on the
// editor's label model: what OK changes in the label, the settings and the
// preferences file (read back by a label model of its own, as the next
// start of the program reads it), and that Cancel changes nothing.
#include <filesystem>

#include "hostlayer/system_fonts.h"
#include "display/script.h"
#include "objects_fixture.h"
#include "oveditor/rb_support.h"
#include "ovdialogs/popup_barcode_defaults.h"
#include "ovdialogs/popup_setup_layoutdesk.h"

namespace {

using objects_test::ObjectsTest;

// The popups act on three places: the label model, the program's settings and the preferences
// file. The helpers prepare a text, read an object or control back, and start a second model from
// the saved file.
class SetupPopups : public ObjectsTest {
protected:
    // Whether this file exists also tells if anything was saved: the Cancel tests expect it to be
    // absent.
    std::filesystem::path PreferencesFile() const { return root.Host("/Store/OrviaPrefs.ini"); }
    // New texts: not bold, not all capitals.
    void PlainTextDefaults() {
        RBSupport::SetDefaultTextSettings(12, 0);
        Model().SetDefaultTextBold(FALSE);
    }
    // A label model started afresh, as the next start of the program has it.
    std::unique_ptr<VInterface> NextStart() {
        // The result is a separate model from Model(), so values changed only in the editor's
        // memory don't show in it. The caller owns it.
        auto model = std::make_unique<VInterface>(nullptr, nullptr, nullptr);
        model->InitializePreference();
        return model;
    }
    // The text belongs to the model. Tests that loop clear it with DeleteAllLabelObjects and must
    // not use the pointer after that.
    VDrawObj* NewText(const char16_t* characters) {
        VDrawObj* text = Model().CreateNewObject(kTextObjectType, CRect(100, 100, 3000, 600), 0, 1);
        Model().GetVInterfaceTextProperties()->SetText(0, text, characters);
        return text;
    }
    CString TextOfObject(VDrawObj* object) { return Model().GetVInterfaceTextProperties()->GetText(0, object); }
    bool BoldOf(VDrawObj* object) { return Model().GetVInterfaceTextProperties()->GetTextFontBold(0, object) != 0; }
    // GetDlgItem may hand back a temporary CWnd, on which a cast to the control's class would
    // fail. Going through the window handle finds the permanent object the popup created. The id
    // must name a control of type Control, because the result of the cast is dereferenced.
    template <class Control>
    Control& ControlOf(CWnd& popup, int id) {
        return *dynamic_cast<Control*>(CWnd::FromHandlePermanent(popup.GetDlgItem(id)->GetSafeHwnd()));
    }
    bool Checked(CWnd& popup, int id) { return ControlOf<CEThreeStateCheckboxButton>(popup, id).Checked(); }
    // A window counts as visible only while its parents are too, so the popup has to be open when
    // this is asked.
    bool Shown(CWnd& popup, int id) { return popup.GetDlgItem(id)->IsWindowVisible() != FALSE; }
};

// One OK in localization ends both popups, and DoModal of the outer one returns IDOK. After a
// Cancel in localization or the clock the outer popup is back, which is why those scripts need a
// second Cancel to end it.
TEST_F(SetupPopups, LocalizationOKClosesSystemSetupTooAndOtherToolsComeBack) {
    using display::steps::TapOn;
    using display::steps::WaitMs;
    using S = PopupSetupLayoutdesk;
    const struct {
        const char* name;
        std::vector<display::ScriptStep> steps;
        INT_PTR result;
    } cases[] = {
        {"localization OK", {WaitMs(10), TapOn(S::kLocalizationId), WaitMs(10), TapOn(IDOK)}, IDOK},
        {"localization Cancel",
         {WaitMs(10), TapOn(S::kLocalizationId), WaitMs(10), TapOn(IDCANCEL), WaitMs(10), TapOn(IDCANCEL)},
         IDCANCEL},
        {"clock Cancel", {WaitMs(10), TapOn(S::kClockId), WaitMs(10), TapOn(IDCANCEL), WaitMs(10), TapOn(IDCANCEL)},
         IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        S popup(&*main);
        // DoModal returns only when the popup closes, so the taps have to be attached beforehand.
        screen.Attach(c.steps, {}, false);
        EXPECT_EQ(popup.DoModal(), c.result);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        // This fails if the popup closes early and leaves taps unused, which the result alone
        // would not show.
        EXPECT_TRUE(screen.Finished());
    }
}

using TD = PopupSetupTextDefaults;

// Without All CAPS the text is put in lower case and its first letter made a capital, so "hELLO
// World" becomes "Hello world". The choices are also kept as defaults for new texts.
TEST_F(SetupPopups, TextDefaultsOnTheHomePageRewriteTheFirstText) {
    const struct {
        bool allCaps;
        bool bold;
        const char16_t* result;
    } cases[] = {{true, true, u"HELLO WORLD"}, {false, false, u"Hello world"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allCaps);
        // The boxes are toggled by taps, so every case has to start with both off. Otherwise the
        // first case would leave them on for the second.
        PlainTextDefaults();
        main->onHomePage = true;
        VDrawObj* text = NewText(u"hELLO World");
        // With nothing selected, the change can only come from the home page rule and not from the
        // one for selected texts.
        Model().DeselectAll();
        TD popup(&*main);
        Open(popup);
        if (c.allCaps) Tap(popup, TD::kAllCapsId);
        if (c.bold) Tap(popup, TD::kBoldId);
        popup.OnOK();
        EXPECT_EQ(oveditor_test::Utf8(TextOfObject(text)), oveditor_test::Utf8(CString(c.result)));
        EXPECT_EQ(BoldOf(text), c.bold);
        // GetDefaultTextSettings fills both variables by reference; only the capitals setting is
        // compared.
        int size = 0, caps = 0;
        RBSupport::GetDefaultTextSettings(size, caps);
        EXPECT_EQ(caps != 0, c.allCaps);
        EXPECT_EQ(Model().GetDefaultTextBold() != 0, c.bold);
        popup.DestroyWindow();
        // The popup rewrites the first text of the label, so the old one has to go before the next
        // case adds its own.
        Model().DeleteAllLabelObjects();
    }
}

// A serial text keeps its characters, since its value comes from a sequence, yet bold still
// applies to it.
TEST_F(SetupPopups, TextDefaultsChangeASelectedTextWhereItsCaseMayChange) {
    const struct {
        const char* name;
        int dataSource;
        bool caseChanges;
    } cases[] = {{"own characters", kDataSourceConstant, true}, {"serial", kDataSourceSerial, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlainTextDefaults();
        VDrawObj* text = NewText(u"Mixed Case");
        text->Record().dataSource.kind = c.dataSource;
        // The text is read after the data source has changed, so the comparison covers only what
        // the popup does.
        const CString before = TextOfObject(text);
        Model().SetSelectByObject(text, 0);
        TD popup(&*main);
        Open(popup);
        Tap(popup, TD::kAllCapsId);
        Tap(popup, TD::kBoldId);
        popup.OnOK();
        EXPECT_EQ(TextOfObject(text), c.caseChanges ? CString(u"MIXED CASE") : before);
        EXPECT_TRUE(BoldOf(text));
        popup.DestroyWindow();
        Model().DeleteAllLabelObjects();
    }
    // Without All CAPS a selected text turns lower case, no first capital.
    PlainTextDefaults();
    // The same choices give a different result from the home page: there the first letter turns
    // into a capital, here the whole text stays in lower case.
    VDrawObj* text = NewText(u"Mixed Case");
    Model().SetSelectByObject(text, 0);
    TD popup(&*main);
    Open(popup);
    popup.OnOK();
    EXPECT_EQ(TextOfObject(text), CString(u"mixed case"));
    popup.DestroyWindow();
}

// The choices are followed through three stages: the running model, a second model that reads the
// preferences file, and a new popup.
TEST_F(SetupPopups, TextDefaultsReachTheLabelModelAndThePreferencesFile) {
    SystemFonts fonts;
    // Two fonts are needed so that at least one of them differs from the current default.
    ASSERT_GE(fonts.GetCount(), 2);
    const CString before = Model().GetDefaultFontName();
    CString other = CString(fonts.GetAt(0)->lfFaceName);
    // The first installed face may be the default itself, and choosing it again would prove
    // nothing. The comparison ignores case.
    if (other.CompareNoCase(before) == 0) other = CString(fonts.GetAt(1)->lfFaceName);

    TD popup(&*main);
    Open(popup);
    EXPECT_EQ(popup.FontList().SelectedString(), before);
    Tap(popup, TD::kMillimetersId);
    Tap(popup, TD::kRightId);
    // SelectedString chooses the given face when called with an argument and returns the current
    // one when called without.
    popup.FontList().SelectedString(other);
    popup.OnOK();
    EXPECT_EQ(RBSupport::GetCurrentTextUnits(), 2);
    EXPECT_EQ(Model().GetDefaultJustification(), 2);
    EXPECT_EQ(Model().GetDefaultFontName(), other);
    popup.DestroyWindow();

    ASSERT_TRUE(std::filesystem::exists(PreferencesFile()));
    auto next = NextStart();
    EXPECT_EQ(next->GetDefaultFontName(), other);
    EXPECT_EQ(next->GetDefaultJustification(), 2);
    // The last of the seven values is the unit, which must match the 2 that the Millimeters tap
    // gave above.
    int units[7] = {};
    next->GetTextSizeSettings(units);
    EXPECT_EQ(units[6], 2);

    // The popup opens again on what was chosen.
    TD again(&*main);
    Open(again);
    EXPECT_TRUE(Checked(again, TD::kMillimetersId));
    EXPECT_TRUE(Checked(again, TD::kRightId));
    EXPECT_EQ(again.FontList().SelectedString(), other);
    again.DestroyWindow();
}

TEST_F(SetupPopups, TextDefaultsOfferTheLocalesFontsFirstAndTakeTheirNamesAsTheyStand) {
    testsupport::WriteFile(root / "Windows/languages.ini",
                           "[English]\r\nPrefix=EN_\r\nLocale=409\r\nFonts=Tahoma,Bespoke Face\r\n"
                           "[Hidden Fonts]\r\nFilter=1\r\nFaces=DejaVu Serif\r\n");
    // The file is written and loaded before the popup is made, so that its font list can be built
    // from this language's entry.
    main->GetlanguageInfo()->LoadIniFile(OrviaSettings()->LanguageListFile);
    TD popup(&*main);
    Open(popup);
    EXPECT_TRUE(popup.FontList().FromLanguageFile());
    const CStringArray& names = popup.FontList().Names();
    // The check comes first because the entries are indexed below. The language's two faces must
    // lead the list in the order of the file.
    ASSERT_GE(names.GetSize(), 3);
    EXPECT_EQ(names[0], CString(u"Tahoma"));
    EXPECT_EQ(names[1], CString(u"Bespoke Face"));
    for (const CString& name : names) EXPECT_NE(name, CString(u"DejaVu Serif")) << "hidden";
    // A face of the language's list need not be installed to be chosen.
    popup.FontList().SelectedString(CString(u"Bespoke Face"));
    popup.OnOK();
    EXPECT_EQ(Model().GetDefaultFontName(), CString(u"Bespoke Face"));
    popup.DestroyWindow();
}

// Each tap picks something other than the starting values, so a choice that slipped through Cancel
// would show in one of the checks.
TEST_F(SetupPopups, TextDefaultsCancelChangesNothing) {
    const CString font = Model().GetDefaultFontName();
    TD popup(&*main);
    Open(popup);
    Tap(popup, TD::kMillimetersId);
    Tap(popup, TD::kCenterId);
    Tap(popup, TD::kBoldId);
    popup.OnCancel();
    popup.DestroyWindow();
    EXPECT_EQ(RBSupport::GetCurrentTextUnits(), 0);
    EXPECT_EQ(Model().GetDefaultJustification(), 0);
    EXPECT_FALSE(Model().GetDefaultTextBold());
    EXPECT_EQ(Model().GetDefaultFontName(), font);
    EXPECT_FALSE(std::filesystem::exists(PreferencesFile()));
}

using TS = PopupTestSettings;

// The same two taps are made twice, first ended by Cancel and then by OK, so only the way the
// popup closes can explain the different results.
TEST_F(SetupPopups, LookSettingsApplyToPopupsMadeAfterwards) {
    // This refers to the settings that the popups themselves read and change, so the checks below
    // see changes without fetching them again.
    OVSettings& settings = *OrviaSettings();
    settings.DisablePopupBackground = true;
    settings.ListBoxStyle = 0;
    {
        TS popup(&*main);
        Open(popup);
        EXPECT_TRUE(Checked(popup, TS::kDisableBackgroundId));
        EXPECT_TRUE(Checked(popup, TS::kStandardId));
        Tap(popup, TS::kDisableBackgroundId);
        Tap(popup, TS::kPushButtonsId);
        popup.OnCancel();
        popup.DestroyWindow();
    }
    EXPECT_TRUE(settings.DisablePopupBackground);
    EXPECT_EQ(settings.ListBoxStyle, 0);

    TS popup(&*main);
    Open(popup);
    Tap(popup, TS::kDisableBackgroundId);
    Tap(popup, TS::kPushButtonsId);
    popup.OnOK();
    popup.DestroyWindow();
    EXPECT_FALSE(settings.DisablePopupBackground);
    EXPECT_EQ(settings.ListBoxStyle, 2);
    // A popup made now leaves the window beneath it enabled.
    TS later(&*main);
    // The answer is asked for before Open, so the popup must have taken the setting when it was
    // constructed.
    EXPECT_FALSE(later.DisableParentOnPopup());
    Open(later);
    EXPECT_TRUE(main->IsWindowEnabled());
    EXPECT_TRUE(Checked(later, TS::kPushButtonsId));
    EXPECT_FALSE(Checked(later, TS::kDisableBackgroundId));
    later.DestroyWindow();
    // The settings are reached through a global function, so the values this test started with are
    // put back.
    settings.DisablePopupBackground = true;
    settings.ListBoxStyle = 0;
}

using BD = PopupSetupBarcodeDefaults;

// One popup goes through all the rows, so controls must come back as well as disappear: row 1
// hides the ratio that row 0 showed, and row 2 shows it again. The row in the list is not the
// symbology's id: row 0 is id 5 and row 5 is id 54.
TEST_F(SetupPopups, BarcodeDefaultsShowTheChoicesOfEachSymbology) {
    const struct {
        int row;  // in the list: Code 39, Code 128 Auto, EAN/JAN-13, I 2 of 5, UPCA, QR, PDF417
        int id;
        bool ratio, positions, check, readableCheck, startStop;
    } cases[] = {
        {0, 5, true, true, true, true, true},       {1, 8, false, true, false, false, false},
        {2, 3, true, true, false, false, false},    {3, 7, true, true, true, true, false},
        {4, 1, true, true, false, false, false},    {5, 54, false, false, false, false, false},
        {6, 16, false, false, false, false, false},
    };
    BD popup(&*main);
    Open(popup);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        popup.Symbologies().ListBox()->SelectedIndex(c.row, true);
        // Work queued by the selection has to finish before the record and the visible controls
        // are checked.
        screen.RunUntilIdle();
        EXPECT_EQ(popup.Record().SymbologyID(), c.id);
        for (int id : {BD::kRatioBoxId, BD::kRatio2Id, BD::kRatio25Id, BD::kRatio3Id}) EXPECT_EQ(Shown(popup, id), c.ratio);
        for (int id : {BD::kReadableBoxId, BD::kNoReadableId, BD::kReadableAboveId, BD::kReadableBelowId})
            EXPECT_EQ(Shown(popup, id), c.positions);
        EXPECT_EQ(Shown(popup, BD::kCheckCharId), c.check);
        EXPECT_EQ(Shown(popup, BD::kReadableCheckCharId), c.readableCheck);
        EXPECT_EQ(Shown(popup, BD::kReadableStartStopId), c.startStop);
        EXPECT_TRUE(Shown(popup, BD::kDensityId));
    }
    popup.DestroyWindow();
}

TEST_F(SetupPopups, BarcodeDefaultsUncheckingTheCheckCharacterClearsItsReadableOne) {
    // Id 5 is Code 39, which offers both check boxes. The seventh and ninth arguments switch them
    // on, so the test starts with both checked.
    Model().SetBarcodePreferences(0, 1, 5, 0.5f, 2, 0, 1, 0, 1);
    BD popup(&*main);
    Open(popup);
    EXPECT_TRUE(Checked(popup, BD::kCheckCharId));
    EXPECT_TRUE(Checked(popup, BD::kReadableCheckCharId));
    EXPECT_TRUE(popup.GetDlgItem(BD::kReadableCheckCharId)->IsWindowEnabled());
    // Unchecking has two effects on the readable box: its value is cleared and it is disabled.
    // Checking again undoes only the second.
    Tap(popup, BD::kCheckCharId);
    EXPECT_EQ(popup.Record().CheckCharON(), 0);
    EXPECT_EQ(popup.Record().HRCheckCharON(), 0);
    EXPECT_FALSE(popup.GetDlgItem(BD::kReadableCheckCharId)->IsWindowEnabled());
    // Checking it again leaves the readable one off.
    Tap(popup, BD::kCheckCharId);
    EXPECT_EQ(popup.Record().HRCheckCharON(), 0);
    EXPECT_TRUE(popup.GetDlgItem(BD::kReadableCheckCharId)->IsWindowEnabled());
    popup.DestroyWindow();
}

// The new barcode is created without naming a symbology, so what its record holds comes from the
// saved preferences. Each value chosen differs from the one set at the start.
TEST_F(SetupPopups, BarcodeDefaultsOKSavesWhatTheNextStartCreatesBarcodesWith) {
    Model().SetBarcodePreferences(0, 1, 5, 0.5f, 2, 0, 0, 0, 0);
    BD popup(&*main);
    Open(popup);
    popup.Symbologies().ListBox()->SelectedIndex(3, true);  // Interleaved 2-of-5
    screen.RunUntilIdle();
    Tap(popup, BD::kRatio3Id);
    Tap(popup, BD::kReadableAboveId);
    Tap(popup, BD::kCheckCharId);
    Tap(popup, BD::kReadableCheckCharId);
    popup.OnOK();
    popup.DestroyWindow();

    auto next = NextStart();
    VDrawObj* barcode = next->CreateNewObject(CBarcodeData::kBarcodeObjectType, CRect(0, 0, 2000, 1000), 0, 1);
    ASSERT_NE(barcode, nullptr);
    const renderbase::BarcodeRecord& made = dynamic_cast<VDrawBarCode*>(barcode)->Barcode();
    EXPECT_EQ(made.symbologyId, 7);
    EXPECT_FLOAT_EQ(made.ratio, 3.0f);
    // The preferences began with 2, text below the bars; 1 is the result of tapping the option
    // above them.
    EXPECT_EQ(made.humanReadableType, 1);
    EXPECT_EQ(made.checkChar, 1);
    EXPECT_EQ(made.hrCheckChar, 1);
    EXPECT_EQ(made.hrStartStop, 0);
}

TEST_F(SetupPopups, BarcodeDefaultsCancelWritesNothing) {
    Model().SetBarcodePreferences(2, 1, 5, 0.5f, 2, 0, 0, 0, 0);
    BD popup(&*main);
    Open(popup);
    popup.Symbologies().ListBox()->SelectedIndex(5, true);
    Tap(popup, BD::kReadableAboveId);
    popup.OnCancel();
    popup.DestroyWindow();
    int xIndex = 0, ratio = 0, id = 0, hr = 0, option = 0, hrCheck = 0, startStop = 0, check = 0;
    float height = 0;
    // The height comes last here but is the fourth argument of SetBarcodePreferences, so the two
    // lists can't be matched by position.
    Model().GetBarcodePreferences(xIndex, ratio, id, hr, option, hrCheck, startStop, check, height);
    // The id is still the 5 set at the start, although another row was selected before Cancel.
    EXPECT_EQ(id, 5);
    EXPECT_EQ(xIndex, 2);
    EXPECT_EQ(hr, 2);
    EXPECT_FALSE(std::filesystem::exists(PreferencesFile()));
}

}  // namespace
