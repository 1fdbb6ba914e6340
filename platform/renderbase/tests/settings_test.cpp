// Records handed out and written back: shape attributes, the label frame,
// text properties, barcode settings and defaults, preferences, label data
// and the option sets.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#include "model_fixture.h"
#include "renderbase/property_interfaces.h"

// Coordinates are thousandths of an inch and the record is in inches, so the rectangle (1000,
// 2000, 3000, 2500) reads as left 1.0, width 3.0 - 1.0 = 2.0 and height 0.5.
TEST_F(ModelTest, ShapeAttributesWrittenBackAsReadChangeNothing) {
    model_->CreateNewObject(kShapeTypeFirst, CRect(1000, 2000, 3000, 2500), 0, 1);
    ShapeAttributes a;
    ASSERT_TRUE(model_->GetShapeAttributes(a));
    EXPECT_FLOAT_EQ(a.left, 1.0f);
    EXPECT_FLOAT_EQ(a.width, 2.0f);
    EXPECT_FLOAT_EQ(a.height, 0.5f);
    EXPECT_EQ(a.shapeType, kShapeTypeFirst);
    EXPECT_EQ(a.print, 1);
    // Creating the shape left an undo step and a changed document behind. Both are cleared first,
    // so whatever the next checks find can come from the write-back alone.
    model_->UndoReset();
    model_->SetModifiedFlag(0);
    ASSERT_TRUE(model_->SetShapeAttributes(a, 0, 0));
    EXPECT_FALSE(model_->IsDocumentModified());
    EXPECT_FALSE(model_->CanDoEditUndoOnSelected());

    // The values the panels write come back; read-only ones do not stick.
    a.fillStyle = 1, a.lineWidth = 25, a.print = 0, a.cut = 1, a.width = 1.5f, a.keep10 = 10, a.keep22 = 2.5f;
    // The type and the id are filled with a value the shape does not have. The call still
    // succeeds, and the type read below is the one the shape was created with.
    a.shapeType = 999, a.objectId = 999;
    ASSERT_TRUE(model_->SetShapeAttributes(a, 0, 0));
    ShapeAttributes b;
    model_->GetShapeAttributes(b);
    EXPECT_EQ(b.fillStyle, 1);
    EXPECT_EQ(b.lineWidth, 25);
    EXPECT_EQ(b.print, 0);
    EXPECT_EQ(b.cut, 1);
    EXPECT_FLOAT_EQ(b.width, 1.5f);
    EXPECT_EQ(b.keep10, 10);
    EXPECT_FLOAT_EQ(b.keep22, 2.5f);
    EXPECT_EQ(b.shapeType, kShapeTypeFirst);
    // A width of 1.5 inches moves the right edge to 1000 + 1500 = 2500. Left, top and height stay,
    // because the record carried them back unchanged.
    EXPECT_EQ(model_->GetSelectedObjects()->GetRect(), CRect(1000, 2000, 2500, 2500));
    EXPECT_TRUE(model_->IsSelectedCutObject());

    // Millimetres on a metric scale.
    int options[8] = {1};
    // The first document option switches the scale. The record is converted at the moment it is
    // read or written, so the same 1500 units now read as 38.1 and writing 38.1 back gives 1500
    // again, with no drift in the rectangle.
    model_->SetDocumentOptions(options);
    model_->GetShapeAttributes(b);
    EXPECT_FLOAT_EQ(b.width, 1.5f * 25.4f);
    ASSERT_TRUE(model_->SetShapeAttributes(b, 0, 0));
    EXPECT_EQ(model_->GetSelectedObjects()->GetRect(), CRect(1000, 2000, 2500, 2500));

    // A width of zero is refused, and with nothing selected there is no record to read. Callers
    // have to look at the result before they use the record.
    b.width = 0;
    EXPECT_FALSE(model_->SetShapeAttributes(b, 0, 0));
    model_->DeselectAll();
    EXPECT_FALSE(model_->GetShapeAttributes(b));
}

TEST_F(ModelTest, ATextsRecordCarriesItsFlagsAndWeedingButNotItsBox) {
    VDrawObj* text = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 2000, 400), 0, 1);
    ShapeAttributes a;
    ASSERT_TRUE(model_->GetShapeAttributes(a));
    EXPECT_FLOAT_EQ(a.width, 2.0f);
    EXPECT_EQ(a.print, 1);
    EXPECT_EQ(a.keep24, 0);
    // The flag is cleared after the creation for the same reason as with shapes: an unchanged
    // record must not mark the document as modified.
    model_->SetModifiedFlag(0);
    ASSERT_TRUE(model_->SetShapeAttributes(a));
    EXPECT_FALSE(model_->IsDocumentModified());

    // Flags and weeding are changed together with a width and a fill style. The write succeeds as
    // a whole, yet the box stays 2000 by 400: for a text the width in the record is information
    // for the reader and does not resize it.
    a.print = 0, a.cut = 1, a.keep24 = 2, a.width = 9.0f, a.fillStyle = 1;
    ASSERT_TRUE(model_->SetShapeAttributes(a));
    EXPECT_FALSE(text->Record().print);
    EXPECT_TRUE(text->Record().cut);
    // The weeding value travels in keep24 of the record, but it is stored with the text's own data
    // and not in the common object record, hence the cast.
    EXPECT_EQ(dynamic_cast<VDrawRichText*>(text)->Text().weeding, 2);
    EXPECT_EQ(text->GetRect(), CRect(0, 0, 2000, 400));
    // The id is kept so that the object can be looked up and selected again after the undo. The
    // test then depends neither on the old pointer nor on the selection outliving it.
    const int id = text->GetId();
    model_->EditUndo();
    model_->SetSelectByObject(model_->GetObjectFromId(id));
    ASSERT_TRUE(model_->GetShapeAttributes(a));
    // One undo takes back the weeding and the cut flag together, so a written record is a single
    // undo step.
    EXPECT_EQ(a.keep24, 0);
    EXPECT_EQ(a.cut, 0);
}

TEST_F(ModelTest, OpeningAPictureAsksThePictureFileCallbackForItsFile) {
    // These two are static so that the callback below can use them without capturing anything. A
    // lambda with no captures converts to a plain function pointer.
    static CString answer;
    static void* seenParam = nullptr;
    VDrawPicture* picture =
        model_->CreateNewGraphic(CPoint(0, 0), CPoint(1000, 1000), u"\\Store\\a.png", kPictureObjectType, 0);
    ASSERT_NE(picture, nullptr);
    // Without a callback nothing opens.
    EXPECT_FALSE(model_->OpenSelected());
    int marker = 0;
    // The model hands this pointer back as the last argument of the callback. The address of a
    // local is enough, since it is compared and not read through.
    model_->SetCallbackParam(&marker);
    // The callback answers through its reference and pointer arguments: the file name goes into
    // file, and accepted is set to 1. It accepts in each case, so where the picture keeps its old
    // file, the model itself turned the name down.
    model_->Callbacks().pictureFile = [](int, CString& file, int* accepted, int&, int&, int, void* param) {
        seenParam = param;
        file = answer;
        *accepted = 1;
        return 1;
    };
    // The order of the cases matters. The first one sets b.png, and the two refused answers expect
    // that name to be still there, not the a.png the picture was created with.
    const struct {
        const char* name;
        const char16_t* answer;
        const char16_t* expected;
    } cases[] = {
        {"a new file", u"\\Store\\b.png", u"\\Store\\b.png"},
        {"nothing is refused", u"", u"\\Store\\b.png"},
        {"a path leaving the device root is refused", u"..\\..\\etc\\passwd", u"\\Store\\b.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        model_->OpenSelected();
        // Each round closes what it opened, so the next one starts from a picture that is not
        // open.
        model_->CloseSelected(0);
        EXPECT_EQ(picture->Picture().file, CString(c.expected));
        EXPECT_EQ(seenParam, &marker);
    }
    // The callback is taken out again before the test ends, so nothing later in the fixture's life
    // calls into it.
    model_->Callbacks().pictureFile = nullptr;
}

// The face name is matched without regard to case, as "arial" shows. The same string is passed to
// each call, so the empty result for the serif face proves that a face without cut outlines clears
// the file name and does not leave the earlier one standing.
TEST_F(ModelTest, OnlyFacesWithCutOutlinesHaveACutFile) {
    CString file;
    EXPECT_NE(model_->GetCutVectorFileName(file, u"arial", 0), 0);
    EXPECT_FALSE(file.IsEmpty());
    EXPECT_EQ(model_->GetCutVectorFileName(file, u"DejaVu Serif", 0), 0);
    EXPECT_TRUE(file.IsEmpty());
    EXPECT_EQ(model_->GetCutVectorFileName(file, u"", 0), 0);
}

TEST_F(ModelTest, LabelFrameWrittenBackAsReadChangesNothing) {
    // The record is handed out by value: changing the copy does nothing until it is passed to
    // SetLabelBorderData.
    LabelBorder border = model_->GetLabelBorderData();
    EXPECT_EQ(border.style, kLabelBorderNone);
    model_->SetLabelBorderData(border);
    EXPECT_FALSE(model_->IsDocumentModified());
    // The fields get values that differ from the defaults, and the comparison covers the record as
    // a whole, so a field lost on the way shows up. One undo then restores the frame the label had
    // before.
    border = LabelBorder{114, RGB(1, 2, 3), 20, 1, 1, {7, 8, 9}};
    model_->SetLabelBorderData(border);
    EXPECT_TRUE(model_->IsDocumentModified());
    EXPECT_EQ(model_->GetLabelBorderData(), border);
    model_->EditUndo();
    EXPECT_EQ(model_->GetLabelBorderData().style, kLabelBorderNone);
}

TEST_F(ModelTest, TextPropertiesOfTheSelectionAndOfAnObject) {
    // The properties can be addressed in two ways: kSelectSelection with a null object works on
    // what is selected, kSelectObject on the object given, selected or not.
    VInterfaceTextProperties& p = *model_->GetVInterfaceTextProperties();
    VDrawObj* a = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 2000, 400), 0, 1);
    VDrawObj* b = model_->CreateNewObject(kTextObjectType, CRect(0, 500, 2000, 900), 0, 1);
    // The second text is still selected after its creation. Adding the first one makes a selection
    // of two, which is why the cases below expect both sizes to change.
    model_->Select(a, 1);
    EXPECT_EQ(p.GetTextFontSize(kSelectSelection, nullptr), 12);

    struct Case {
        const char* what;
        int size;
        double factor;
        int expectA, expectB;
    };
    // The cases build on each other. 20 is set outright, 20 * 1.5 gives 30, and 30 * 0.01 = 0.3 is
    // raised to the smallest size, 1. A size of 0 means that the factor is used instead.
    const Case cases[] = {
        {"absolute", 20, 0.0, 20, 20},
        {"scaled", 0, 1.5, 30, 30},
        {"scaled down, never below 1", 0, 0.01, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(p.SetTextFontSize(kSelectSelection, nullptr, c.size, 1, c.factor, true));
        EXPECT_EQ(p.GetTextFontSize(kSelectObject, a), c.expectA);
        EXPECT_EQ(p.GetTextFontSize(kSelectObject, b), c.expectB);
    }
    // With neither a size nor a factor there is nothing to apply, so the call reports failure.
    EXPECT_FALSE(p.SetTextFontSize(kSelectSelection, nullptr, 0, 0, 0.0, true));

    // One object alone.
    p.SetTextFontBold(kSelectObject, a, 1);
    EXPECT_EQ(p.GetTextFontBold(kSelectObject, a), 1);
    EXPECT_EQ(p.GetTextFontBold(kSelectObject, b), 0);
    // The structure is zeroed first because the copy below brings over the letters without a
    // terminator. The zeros that follow them end the name.
    LOGFONT font{};
    std::u16string face = u"Tahoma";
    std::copy(face.begin(), face.end(), font.lfFaceName);
    EXPECT_TRUE(p.SetTextFontName(kSelectSelection, nullptr, &font));
    EXPECT_EQ(p.GetTextFontName(kSelectObject, a), CString(u"Tahoma"));
    EXPECT_EQ(CString(dynamic_cast<VDrawRichText*>(a)->LogicalFont().lfFaceName), CString(u"Tahoma"));
    EXPECT_TRUE(p.SetTextAlignmentHorizontal(kSelectObject, b, kAlignCentre));
    // An alignment outside the known values is refused and the centred setting made just before
    // stays in force.
    EXPECT_FALSE(p.SetTextAlignmentHorizontal(kSelectObject, b, 7));
    EXPECT_EQ(p.GetTextAlignmentHorizontal(kSelectObject, b), kAlignCentre);

    // Not a text: nothing read, nothing changed.
    VDrawObj* shape = model_->CreateNewObject(kShapeTypeFirst, CRect(0, 0, 10, 10), 0, 1);
    // An object without text answers with neutral values: 0 for the size, -1 for the caret, and
    // false from the setter. The new shape is the selection here, so the setter finds no text to
    // change.
    EXPECT_EQ(p.GetTextFontSize(kSelectObject, shape), 0);
    EXPECT_FALSE(p.SetTextReversed(kSelectSelection, nullptr, 1));
    EXPECT_EQ(p.GetCaretPos(kSelectObject, shape), -1);

    VInterfaceObjectProperties& o = *model_->GetVInterfaceObjectProperties();
    // The object interface reaches the second text through its pointer, although the shape created
    // above has taken over the selection.
    EXPECT_EQ(o.GetObjectSize(kSelectObject, b), CRect(0, 500, 2000, 900));
    EXPECT_TRUE(o.SetObjectPrintable(kSelectObject, b, 0));
    EXPECT_FALSE(b->Record().print);
}

TEST_F(ModelTest, BarcodeSettingsAndDefaults) {
    model_->SetBarcodePreferences(2, 1, 54, 0.8f, 3, 1, 1, 1, 1);
    // The two indexes start at -1, which the preferences set above do not contain, so a getter
    // that left them untouched would be noticed.
    int xIndex = -1, ratioIndex = -1, id = 0, hr = 0, flag = 0, hrCheck = 0, hrStartStop = 0, check = 0;
    float height = 0;
    model_->GetBarcodePreferences(xIndex, ratioIndex, id, hr, flag, hrCheck, hrStartStop, check, height);
    EXPECT_EQ(xIndex, 2);
    EXPECT_EQ(ratioIndex, 1);
    EXPECT_EQ(id, 54);
    EXPECT_FLOAT_EQ(height, 0.8f);

    // A new barcode takes the defaults.
    model_->CreateNewObject(kBarcodeObjectType, CRect(0, 0, 2000, 800), 0, 1);
    CString name, text;
    int x = 0, option = 0, autoSize = 0;
    float ratio = 0;
    ASSERT_TRUE(model_->GetSelectedBarcodeSettings(name, id, height, x, ratio, hr, check, hrCheck, hrStartStop,
                                                   option, autoSize, text));
    EXPECT_EQ(id, 54);
    EXPECT_EQ(name, model_->GetBarcodeSymbologyName(54));
    // The preferences hold indexes, whereas a barcode holds the values they stand for: index 2 has
    // become an x of 30 and ratio index 1 a ratio of 2.5.
    EXPECT_EQ(x, 30);
    EXPECT_FLOAT_EQ(ratio, 2.5f);

    // The symbology is chosen by its name here, and the id 5 read back below shows that the name
    // was resolved. The names come from the model itself, so the test does not repeat their
    // spelling.
    ASSERT_TRUE(model_->SetSelectedBarcodeSettings(model_->GetBarcodeSymbologyName(5), 20, 1, 0.5f, 3.0f, 1, 0, 1, 4,
                                                   u"CODE39", 0));
    model_->GetSelectedBarcodeSettings(name, id, height, x, ratio, hr, check, hrCheck, hrStartStop, option, autoSize,
                                       text);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(text, CString(u"CODE39"));
    EXPECT_EQ(option, 4);
    EXPECT_FALSE(model_->IsSelectedBarcodeEmpty());
    // A barcode's text is its data, as a data source reads and writes it.
    VInterfaceTextProperties* texts = model_->GetVInterfaceTextProperties();
    EXPECT_EQ(texts->GetText(kSelectSelection, nullptr), CString(u"CODE39"));
    EXPECT_TRUE(texts->SetText(kSelectSelection, nullptr, u"NEW"));
    model_->GetSelectedBarcodeSettings(name, id, height, x, ratio, hr, check, hrCheck, hrStartStop, option, autoSize,
                                       text);
    EXPECT_EQ(text, CString(u"NEW"));

    // The barcode library judges the characters.
    EXPECT_TRUE(model_->AreAllowableChars(u"12345", 1));
    // One letter among the digits is enough for symbology 1 to refuse the whole text.
    EXPECT_FALSE(model_->AreAllowableChars(u"12A45", 1));
    // ... also for a symbology named as the editor's lists name it.
    EXPECT_TRUE(model_->AreAllowableChars(u"12345", model_->GetBarcodeSymbologyName(1)));
    // The same lower-case text is refused by symbology 5 and taken by symbology 8, so the answer
    // depends on the symbology and not on the text alone.
    EXPECT_FALSE(model_->AreAllowableChars(u"abc", model_->GetBarcodeSymbologyName(5)));
    EXPECT_TRUE(model_->AreAllowableChars(u"abc", model_->GetBarcodeSymbologyName(8)));

    // The second barcode joins the first in the selection. The settings describe a single barcode,
    // so with two of them the getter returns false and does not pick one.
    model_->CreateNewObject(kBarcodeObjectType, CRect(0, 0, 2000, 800), 0, 0);
    model_->Select(model_->GetNextObject(model_->GetHeadObject()), 1);
    EXPECT_FALSE(model_->GetSelectedBarcodeSettings(name, id, height, x, ratio, hr, check, hrCheck, hrStartStop,
                                                    option, autoSize, text))
        << "two barcodes selected";
}

TEST_F(ModelTest, PreferencesFileRoundTrip) {
    PreferenceOrvia* p = model_->GetPreferencesOrvia();
    ASSERT_NE(p, nullptr);
    // These values are changed from outside through the pointer, which gives access to the model's
    // own preferences. The copy taken before saving is what the file has to reproduce.
    p->editFlag = 1;
    p->handleWindowFlag = 1;
    p->selectAllFlag = 1;
    p->defaultNumber = 0.75;
    p->afterNumber2 = 4;
    p->fontFolders = {u"\\Program Files\\App", u"\\Program Files\\App\\AppFonts", u"\\Store\\Fonts"};
    PreferenceOrvia saved = *p;
    ASSERT_TRUE(model_->SaveOrviaSavedPreferences(u"\\Store"));
    EXPECT_TRUE(std::filesystem::exists(root_.Host("/Store/OrviaPrefs.ini")));

    // A separate model starts without these values, so whatever it has after InitializePreference
    // was read from the file. Comparing the whole record also covers the fields not set above.
    VInterface other(nullptr, nullptr, nullptr);
    other.InitializePreference();
    EXPECT_EQ(*other.GetPreferencesOrvia(), saved);
}

// The printing choices, the XY-cut calibration and a unit the person chose
// come back in the next label model; a unit that only followed the region
// is not written, so the region still decides it.
TEST_F(ModelTest, PrintingChoicesAndTheOwnUnitOutlastTheModel) {
    const struct {
        const char* name;
        bool ownUnit;
    } cases[] = {{"a chosen unit", true}, {"the region's unit", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous round is removed. Otherwise the chosen unit saved in the first
        // round could still be there when the second round expects none.
        std::filesystem::remove(root_.Host("/Store/OrviaPrefs.ini"));
        VInterface model(nullptr, nullptr, nullptr);
        const int options[6] = {0, 0, 2, 0, 0, 1};
        model.SetPrintOptions(options);
        model.SetOverprint(TRUE);
        model.SetSupplySaver(TRUE);
        model.SetCutLabelBoundary(TRUE);
        const int calibration[2] = {-12, 7};
        model.SetXYCutCalibration(calibration);
        // The options are read first so that only the unit in the first slot changes. The mark for
        // an own unit is set after them, so it holds the value of the case when the file is saved.
        int document[8] = {};
        model.GetDocumentOptions(document);
        document[0] = 1;
        model.SetDocumentOptions(document);
        model.GetDocumentSettings()->SetOwnUnit(c.ownUnit);
        ASSERT_TRUE(model.SaveOrviaSavedPreferences(u"\\Store"));

        VInterface next(nullptr, nullptr, nullptr);
        next.InitializePreference();
        int read[6] = {};
        next.GetPrintOptions(read);
        EXPECT_EQ(std::vector<int>(read, read + 6), std::vector<int>(options, options + 6));
        EXPECT_TRUE(next.GetOverprint());
        EXPECT_TRUE(next.GetSupplySaver());
        EXPECT_TRUE(next.GetCutLabelBoundary());
        // The cut boundary was switched on and the printed one was not. Checking both shows that
        // the two settings are stored apart.
        EXPECT_FALSE(next.GetPrintLabelBoundary());
        int pair[2] = {};
        next.GetXYCutCalibration(pair);
        EXPECT_EQ(pair[0], -12);
        EXPECT_EQ(pair[1], 7);
        EXPECT_EQ(next.GetDocumentSettings()->HasOwnUnit(), c.ownUnit);
        // The saved model was metric in both rounds. In the second one the unit is not in the
        // file, so the next model falls back to the region's unit, which is not metric in this
        // test.
        EXPECT_EQ(next.IsMetricScale() != 0, c.ownUnit);
    }
}

// A preferences file a person or a stick damaged: the font folders are
// those listed, however many the count claims.
TEST_F(ModelTest, AFontFolderCountPastTheListReadsTheFoldersListed) {
    // The smaller of the count and the list decides: a count of 1 hides the second folder, a huge
    // count stops after the two that exist, and a negative one gives an empty list.
    const struct {
        const char* count;
        std::vector<std::u16string> folders;
    } cases[] = {
        {"2147483647", {u"\\Store\\Fonts", u"\\Card\\Fonts"}},
        {"1000", {u"\\Store\\Fonts", u"\\Card\\Fonts"}},
        {"1", {u"\\Store\\Fonts"}},
        {"-5", {}},
    };
    // No model has saved here yet, so the folder has to be made before the file can be written by
    // hand.
    std::filesystem::create_directories(root_.Host("/Store"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The stream is a temporary and is closed at the end of this statement. The text is
        // therefore on disk before the model below reads it.
        std::ofstream(root_.Host("/Store/OrviaPrefs.ini"))
            << "[Preferences]\r\nFontFolders=" << c.count
            << "\r\nFontFolder1=\\Store\\Fonts\r\nFontFolder2=\\Card\\Fonts\r\n";
        VInterface model(nullptr, nullptr, nullptr);
        model.InitializePreference();
        std::vector<std::u16string> read;
        for (const CString& folder : model.GetPreferencesOrvia()->fontFolders) read.push_back(folder.Str());
        EXPECT_EQ(read, c.folders);
    }
}

// A size set in millimetres reads back as set, saved and opened too, which
// the thousandths of an inch cannot hold (50 mm is 1968.5 of them); once the
// label's size is changed another way, the size it has is read.
TEST_F(ModelTest, ASizeSetInMillimetresReadsBackAsSet) {
    int options[8] = {};
    model_->GetDocumentOptions(options);
    options[0] = 1;
    model_->SetDocumentOptions(options);
    // The label data comes in inches even on a metric scale, hence the factor 25.4. Rounding to
    // hundredths of a millimetre lets the sizes be compared exactly and is still fine enough to
    // tell 50.00 from the 50.01 that 1969 thousandths would give. The width comes first in the
    // pair.
    const auto mmSize = [&](VInterface& model) {
        float length = 0, width = 0, page = 0;
        DWORD word = 0;
        int continuous = 0, fixed = 0;
        model.GetLabelData(length, width, page, word, continuous, fixed);
        return std::pair(std::round(width * 25.4f * 100) / 100, std::round(length * 25.4f * 100) / 100);
    };
    ASSERT_TRUE(model_->SetLabelData(25.0f / 25.4f, 50.0f / 25.4f, 50.0f / 25.4f, 0, 1));
    CSize logical;
    model_->GetLabelSize(0, logical);
    // 50 mm is rounded up from 1968.5 to 1969 and 25 mm down from 984.25 to 984. The size in
    // millimetres read next cannot be derived from these, so it must be kept beside them.
    EXPECT_EQ(logical, CSize(1969, 984));
    EXPECT_EQ(mmSize(*model_), std::pair(50.0f, 25.0f));

    std::filesystem::create_directories(root_.Host("/Store"));
    ASSERT_NE(model_->SaveToFile(u"\\Store\\metric.lbl"), 0);
    // The second model knows nothing of the first, so the exact size it reports has to come out of
    // the saved label.
    VInterface opened(nullptr, nullptr, nullptr);
    ASSERT_TRUE(opened.CreateLabel(u"\\Store\\metric.lbl", 1, 0, 0, 0, 1));
    EXPECT_EQ(mmSize(opened), std::pair(50.0f, 25.0f));

    // A label of a size of its own is not grown to a larger supply; one of
    // the supply's size is.
    const int rotate = model_->IsPrinterPortrait() ? 1 : 0;
    // The fourth argument separates the two calls: with 0 the label keeps its size and its exact
    // millimetres, with 1 it is resized.
    model_->UpdateLabelSize(0, 0, rotate, 0, 0, nullptr, 2.0f);
    model_->GetLabelSize(0, logical);
    EXPECT_EQ(logical, CSize(1969, 984));
    EXPECT_EQ(mmSize(*model_), std::pair(50.0f, 25.0f));
    model_->UpdateLabelSize(0, 0, rotate, 1, 0, nullptr, 2.0f);
    model_->GetLabelSize(0, logical);
    // The rounded thousandths are doubled, 2 * 1969 and 2 * 984. The remembered millimetres no
    // longer apply, so the size is worked out from these: 3938 * 0.0254 = 100.03 and 1968 * 0.0254
    // = 49.99, not 100 and 50.
    EXPECT_EQ(logical, CSize(3938, 1968));
    EXPECT_EQ(mmSize(*model_), std::pair(100.03f, 49.99f));
}

TEST_F(ModelTest, LabelDataUnitsAndOptionSets) {
    ASSERT_TRUE(model_->SetLabelData(2.5f, 1.25f, 1.5f, 0));
    float length = 0, width = 0, page = 0;
    DWORD word = 0;
    int continuous = 0, fixed = 0;
    ASSERT_TRUE(model_->GetLabelData(length, width, page, word, continuous, fixed));
    EXPECT_FLOAT_EQ(length, 2.5f);
    EXPECT_FLOAT_EQ(width, 1.25f);
    EXPECT_FLOAT_EQ(page, 1.5f);
    CSize size;
    model_->GetLabelSize(0, size);
    // The length is the first argument of SetLabelData, but the size has the width first: 1.25
    // inches becomes cx 1250 and 2.5 inches becomes cy 2500.
    EXPECT_EQ(size, CSize(1250, 2500));
    EXPECT_FALSE(model_->SetLabelData(0, 1, 1, 0));
    model_->SetPageSizeUnlimited(1);
    EXPECT_FALSE(model_->IsLabelPageSizeLimited());

    // 1.2345 inches is 1234.5 units and is rounded up, not cut off.
    EXPECT_EQ(model_->InchToLog(1.2345), 1235);
    EXPECT_DOUBLE_EQ(model_->LogXToInch(2500), 2.5);
    POINT points[2] = {{1000, 500}, {0, 3000}};
    // The points are converted in place, at 300 dots for 1000 units: 500 becomes 150 and 3000
    // becomes 900.
    model_->LogToDevice(points, 2);
    EXPECT_EQ(points[0].x, 300);
    EXPECT_EQ(points[0].y, 150);
    EXPECT_EQ(points[1].y, 900);

    int print[6] = {1, 2, 2, 4, 5, 1}, back[6] = {};
    model_->SetPrintOptions(print);
    model_->GetPrintOptions(back);
    EXPECT_TRUE(std::equal(print, print + 6, back));
    // Eight different values make a swapped or dropped slot visible. The 1 in the first slot is
    // also what turns the scale metric, and the three checks after the comparison read that same
    // choice through other calls.
    int document[8] = {1, 2, 3, 4, 5, 6, 7, 8}, docBack[8] = {};
    model_->SetDocumentOptions(document);
    model_->GetDocumentOptions(docBack);
    EXPECT_TRUE(std::equal(document, document + 8, docBack));
    EXPECT_TRUE(model_->IsMetricScale());
    EXPECT_EQ(model_->GetDocumentSettings()->GetUofM(), 1);
    EXPECT_EQ(model_->GetLinearUnitName(), CString(u"mm"));

    // Typed numbers may have leading blanks, a decimal comma and a unit behind them. Text without
    // a number gives 0, which a caller cannot tell from a typed zero.
    EXPECT_DOUBLE_EQ(VInterface::CEatof(u" 12,5 mm"), 12.5);
    EXPECT_DOUBLE_EQ(VInterface::CEatof(u"x"), 0.0);
    // The third argument is the tolerance: a difference of 0.0009 lies within 0.001, one of 0.002
    // does not.
    EXPECT_TRUE(VInterface::AreEqual(1.0, 1.0009, 0.001));
    EXPECT_FALSE(VInterface::AreEqual(1.0, 1.002, 0.001));
}

TEST_F(ModelTest, StretchAndResizeKeepObjectsWithinLimits) {
    // The limits are given in inches, width first. They hold for new objects as well as for later
    // changes, so the 5000 by 5000 shape is created as 2000 by 1000.
    model_->SetMaxDrawObjectValues(2.0, 1.0);
    VDrawObj* o = model_->CreateNewObject(kShapeTypeFirst, CRect(0, 0, 5000, 5000), 0, 1);
    EXPECT_EQ(o->GetRect(), CRect(0, 0, 2000, 1000)) << "held to the largest size";
    // Each step starts from the result of the one before; edges 0 to 3 are left, top, right and
    // bottom. An edge stops 10 units short of the opposite one: the left edge, sent to 3000, halts
    // at 1500 - 10 = 1490. In the last step the right edge halts at 1490 + 2000 = 3490, the
    // largest width.
    const std::tuple<int, long, CRect> steps[] = {
        {2, -500, CRect(0, 0, 1500, 1000)},   {3, -2000, CRect(0, 0, 1500, 10)},
        {0, 3000, CRect(1490, 0, 1500, 10)},  {1, -100, CRect(1490, -100, 1500, 10)},
        {2, 9000, CRect(1490, -100, 3490, 10)},
    };
    for (auto [edge, amount, expected] : steps) {
        SCOPED_TRACE(edge);
        model_->StretchSelectedObject(edge, amount);
        EXPECT_EQ(model_->GetSelectedObjects()->GetRect(), expected);
    }
    // 2000 * 0.001 would leave a width of 2, so scaling is held to the same smallest size of 10 as
    // stretching.
    model_->ResizeSelectedObject(0.001);
    EXPECT_EQ(model_->GetSelectedObjects()->GetRect().Width(), 10);
}

TEST_F(ModelTest, BarcodeDataChecksAnswerTheErrorOfEachSymbology) {
    // Data of each editor symbology: characters first, then the length the
    // symbology takes.
    const std::u16string digits50(50, u'7'), text51(51, u'A');
    // An error of 0 means that the data is accepted. The other numbers are the codes the check
    // returns, and callers can tell from them which rule was broken.
    struct Case {
        int symbology;
        std::u16string data;
        int error;
    };
    // Symbology 1 takes 11, 13 or 16 digits, so 12 give 29. Eleven characters ending in a letter
    // have a right length and give 24, the character error. For symbology 7 the single digit gives
    // 34, while "12A" gives 24 because the characters are judged first. A text of 51 characters is
    // past the limit of symbologies 5 and 8.
    const Case cases[] = {
        {1, u"01234567890", 0},         {1, u"0123456789012", 0},  {1, u"0123456789012345", 0},
        {1, u"012345678901", 29},       {1, u"", 29},              {1, u"0123456789A", 24},
        {3, u"012345678901", 0},        {3, u"0123456789012", 30}, {3, u"01234567890123", 0},
        {3, u"01234567890123456", 0},   {5, u"CODE 39", 0},        {5, u"", 73},
        {5, text51, 73},                {5, u"code", 24},          {7, u"12", 0},
        {7, digits50, 0},               {7, u"1", 34},             {7, u"12A", 24},
        {8, u"Any text!", 0},           {8, u"", 73},              {8, text51, 73},
        {54, u"A", 0},                  {54, u"", 76},             {16, u"ABC", 0},
        {16, u"AB", 77},
    };
    // On a label wide enough for the longest symbol only the rules decide.
    ASSERT_TRUE(model_->SetLabelData(8.0f, 8.0f, 8.0f, 0));
    for (const Case& c : cases) {
        // The data is narrowed character by character for the message, which loses nothing because
        // the cases hold plain ASCII.
        SCOPED_TRACE(testing::Message() << "symbology " << c.symbology << ", " << c.data.size() << " characters: "
                                        << std::string(c.data.begin(), c.data.end()));
        EXPECT_EQ(model_->CheckBarStringLength(CString(c.data.c_str()), c.symbology), c.error);
    }
    // On a 2-inch label the 50 digits, as the barcode defaults print them,
    // are wider than the label (38); two digits fit.
    ASSERT_TRUE(model_->SetLabelData(2.0f, 2.0f, 2.0f, 0));
    // The same 50 digits returned 0 on the 8-inch label, so this answer comes from the label's
    // width and not from the data. Changing the label size can therefore change the result for
    // unchanged data.
    EXPECT_EQ(model_->CheckBarStringLength(CString(digits50.c_str()), 7), 38);
    EXPECT_EQ(model_->CheckBarStringLength(CString(u"12"), 7), 0);
}
