// The label model's operations on objects: create, select, move, resize,
// rotate and undo for every object kind; ids; clipboard; text editing by
// characters; data-source settings.
#include <set>

#include "model_fixture.h"

namespace {

// One row of the table below: a label for the trace, the type code given to CreateNewObject, and
// the class expected back. IsOfClass compares className as text, so it must be spelled exactly as
// one of the names tested there.
struct Kind {
    const char* name;
    int type;
    const char* className;
};

// Several type codes share one class (picture and exported, and the three shapes), so the test
// checks the type code and the class separately. The placeholder makes no undo steps and leaves
// the loop body early.
const Kind kKinds[] = {
    {"text", kTextObjectType, "VDrawRichText"},     {"barcode", kBarcodeObjectType, "VDrawBarCode"},
    {"picture", kPictureObjectType, "VDrawPicture"}, {"exported", kExportedObjectType, "VDrawPicture"},
    {"rectangle", kShapeTypeFirst, "VDrawShape"},    {"last shape", kShapeTypeLast, "VDrawShape"},
    {"extra shape", kShapeTypeExtra, "VDrawShape"},  {"placeholder", kPlaceholderObjectType, "VDrawPlaceHolder"},
};

// Any name not matched by the first four tests is checked as a placeholder, so a new class needs a
// line of its own here. A null object gives false for every name.
bool IsOfClass(const VDrawObj* o, const std::string& name) {
    if (name == "VDrawRichText") return dynamic_cast<const VDrawRichText*>(o);
    if (name == "VDrawBarCode") return dynamic_cast<const VDrawBarCode*>(o);
    if (name == "VDrawPicture") return dynamic_cast<const VDrawPicture*>(o);
    if (name == "VDrawShape") return dynamic_cast<const VDrawShape*>(o);
    return dynamic_cast<const VDrawPlaceHolder*>(o);
}

}  // namespace

// Each kind makes four undo steps: create, move, resize, rotate. They are taken back in reverse
// order, and a fifth undo must find nothing. The placeholder is held to the opposite: the same
// calls change it but leave no history.
TEST_F(ModelTest, EveryKindIsCreatedSelectedMovedResizedRotatedAndUndone) {
    const CRect start(1000, 500, 2000, 900);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // A new label for each kind keeps the counts, the modified flag and the history from
        // carrying over. Without it the last checks, no object left and nothing more to undo,
        // would meet what the kind before had done.
        model_->CreateLabel(u"");
        VDrawObj* o = model_->CreateNewObject(kind.type, start, model_->GetNextFreeObjectId(), 1);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(IsOfClass(o, kind.className));
        EXPECT_EQ(model_->GetSelectionCount(), 1);
        EXPECT_EQ(model_->GetSelectedObjectType(), kind.type);
        EXPECT_EQ(model_->GetObjectType(o), kind.type);
        // A placeholder only keeps a place free: no change to be saved.
        EXPECT_EQ(model_->IsDocumentModified() != FALSE, kind.type != kPlaceholderObjectType);
        int id = o->GetId();

        model_->MoveSelectedObject(CSize(100, -50));
        // The move adds the offset to both corners: 1000+100 and 2000+100 across, 500-50 and
        // 900-50 down.
        EXPECT_EQ(o->GetRect(), CRect(1100, 450, 2100, 850));
        model_->ResizeSelectedObject(2.0);
        // Resizing keeps the top left corner and scales the sides: 1000 by 400 becomes 2000 by
        // 800, so the right edge is 1100+2000 = 3100 and the bottom 450+800 = 1250.
        EXPECT_EQ(o->GetRect(), CRect(1100, 450, 3100, 1250));
        model_->RotateSelectedObject(270);
        int value = 0, divisor = 0;
        EXPECT_EQ(model_->GetSelectedRotationData(value, divisor), 270);
        // The angle also comes back as a fraction. Only the quotient is checked, so the model may
        // choose its own divisor.
        EXPECT_EQ(value / divisor, 270);

        // A placeholder only keeps a place free for the next object: its
        // coming and its moves are no steps of the history.
        if (kind.type == kPlaceholderObjectType) {
            EXPECT_FALSE(model_->EditUndo());
            EXPECT_EQ(model_->GetObjectFromId(id), o);
            continue;
        }
        // Each step comes back in turn, on the same object in memory.
        ASSERT_TRUE(model_->EditUndo());
        // This must be an ASSERT: the lines after it read through o, which is valid only while
        // undo restores the state into the same object instead of making a new one.
        ASSERT_EQ(model_->GetObjectFromId(id), o);
        EXPECT_EQ(o->Record().rotation, 0);
        EXPECT_EQ(o->GetRect(), CRect(1100, 450, 3100, 1250));
        ASSERT_TRUE(model_->EditUndo());
        EXPECT_EQ(o->GetRect(), CRect(1100, 450, 2100, 850));
        ASSERT_TRUE(model_->EditUndo());
        ASSERT_EQ(model_->GetObjectFromId(id), o);
        EXPECT_EQ(o->GetRect(), start);
        ASSERT_TRUE(model_->EditUndo());
        // With its creation undone the object is looked up by the id saved earlier; o must not be
        // followed from here on.
        EXPECT_EQ(model_->GetObjectFromId(id), nullptr);
        EXPECT_EQ(model_->GetLabelObjectCount(), 0);
        EXPECT_EQ(model_->GetSelectionCount(), 0);
        EXPECT_FALSE(model_->EditUndo());
    }
}

// A refused type has to leave no trace: null comes back, no object joins the label and no undo
// step is recorded. All codes run on the same label, so the two checks after the loop cover every
// one of them.
TEST_F(ModelTest, UnknownTypeCodesCreateNothing) {
    for (int type : {0, 100, 116, 119, 134, 136, 141, 144}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(model_->CreateNewObject(type, CRect(0, 0, 100, 100), 0, 1), nullptr);
    }
    EXPECT_EQ(model_->GetLabelObjectCount(), 0);
    EXPECT_FALSE(model_->CanDoEditUndoOnSelected());
}

// Two orders are kept apart here. GetSelectedObjects answers the object selected first among those
// still selected, while GetHeadObject and GetNextObject walk the label in order of creation,
// whatever is selected.
TEST_F(ModelTest, SelectionFollowsSelectDeselectAndTabOrder) {
    VDrawObj* a = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 100, 100), 0, 1);
    VDrawObj* b = model_->CreateNewObject(kShapeTypeFirst, CRect(0, 0, 100, 100), 0, 1);
    // The last argument 0 adds the object without selecting it, so b, created with 1 just before,
    // is still the selected one.
    VDrawObj* c = model_->CreateNewObject(kBarcodeObjectType, CRect(0, 0, 100, 100), 0, 0);
    EXPECT_EQ(model_->GetSelectedObjects(), b);
    model_->Select(a, 1);
    model_->Select(c, 1);
    EXPECT_EQ(model_->GetSelectionCount(), 3);
    // The selection now holds b, a, c in the order they were selected. b is answered although a
    // comes first on the label; once b is deselected, a moves up.
    EXPECT_EQ(model_->GetSelectedObjects(), b);
    model_->Deselect(b);
    EXPECT_EQ(model_->GetSelectedObjects(), a);
    EXPECT_EQ(model_->GetSelectedObjectType(), kTextObjectType);
    // With 0 as second argument c replaces the selection of a and c; with 1, as above, it would be
    // added to it.
    model_->Select(c, 0);
    EXPECT_EQ(model_->GetSelectionCount(), 1);
    model_->DeselectAll();
    EXPECT_EQ(model_->GetSelectedObjectType(), kNoObjectType);
    // Deselecting everything does not disturb the walk along the label: a, b, c, then null after
    // the last.
    EXPECT_EQ(model_->GetHeadObject(), a);
    EXPECT_EQ(model_->GetNextObject(a), b);
    EXPECT_EQ(model_->GetNextObject(c), nullptr);
}

// Ids have to stay unique whichever way an object arrives: created, created with an id already in
// use, or pasted. The set at the end checks all that is left on the label after one creation and
// one paste have been undone.
TEST_F(ModelTest, IdsStayUniqueAcrossUndoPasteAndGivenIds) {
    VDrawObj* a = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 100, 100), 0, 1);
    int aId = a->GetId();
    VDrawObj* b = model_->CreateNewObject(kShapeTypeFirst, CRect(0, 0, 100, 100), 0, 1);
    int bId = b->GetId();
    model_->EditUndo();                       // b gone; a stays where it is
    ASSERT_EQ(model_->GetObjectFromId(aId), a);
    VDrawObj* c = model_->CreateNewObject(kShapeTypeFirst, CRect(0, 0, 100, 100), 0, 1);
    EXPECT_NE(c->GetId(), bId) << "an id once given is not given again";
    // An id already on the label is replaced by a free one.
    VDrawObj* d = model_->CreateNewObject(kBarcodeObjectType, CRect(0, 0, 100, 100), a->GetId(), 1);
    EXPECT_NE(d->GetId(), a->GetId());

    // d is still selected from its creation and the 1 adds a to it, so the copy takes two objects
    // and each paste brings two more.
    model_->Select(a, 1);
    model_->EditCopy();
    EXPECT_TRUE(model_->EditPaste());
    EXPECT_TRUE(model_->EditPaste());
    model_->EditUndo();
    EXPECT_TRUE(model_->EditPaste());
    std::set<int> ids;
    // insert tells in its second value whether the id was new, so a duplicate shows at the object
    // that repeats it, with the id in the message.
    for (VDrawObj* o = model_->GetHeadObject(); o; o = model_->GetNextObject(o)) {
        EXPECT_TRUE(ids.insert(o->GetId()).second) << "id " << o->GetId() << " twice";
        EXPECT_GT(o->GetId(), 0);
    }
    // The count proves that the pastes really happened: a, c and d make 3, three pastes of two
    // objects make 6 more, and one undone paste takes 2 away, which leaves 7.
    EXPECT_EQ(ids.size(), 7u);
}

// The history is walked back one step at a time: the delete, the paste, then the cut. The object
// count after each undo shows that no operation was split into several steps or joined with its
// neighbour.
TEST_F(ModelTest, CutPasteAndDeleteAreOneUndoStepEach) {
    VDrawObj* a = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 100, 100), 0, 1);
    model_->SetTextFromObject(a, u"abc");
    int id = a->GetId();
    model_->EditCut();
    EXPECT_EQ(model_->GetLabelObjectCount(), 0);
    ASSERT_TRUE(model_->EditPaste());
    ASSERT_EQ(model_->GetSelectionCount(), 1);
    VDrawObj* pasted = model_->GetSelectedObjects();
    EXPECT_EQ(model_->GetVInterfaceTextProperties()->GetText(kSelectObject, pasted), CString(u"abc"));
    // A paste lies 100 units right of and below the object it was copied from, so the box 0,0 to
    // 100,100 comes back as 100,100 to 200,200.
    EXPECT_EQ(pasted->GetRect(), CRect(100, 100, 200, 200));
    model_->DeleteSelection();
    EXPECT_EQ(model_->GetLabelObjectCount(), 0);
    model_->EditUndo();                        // the paste is back
    EXPECT_EQ(model_->GetLabelObjectCount(), 1);
    model_->EditUndo();                        // the paste undone
    EXPECT_EQ(model_->GetLabelObjectCount(), 0);
    model_->EditUndo();                        // the cut undone
    // The object that was cut returns under its old id. The test finds it by that id and not
    // through a.
    ASSERT_NE(model_->GetObjectFromId(id), nullptr);
    // The steps from before the cut, such as the creation, are still in the history here, so the
    // reset has something to drop.
    model_->UndoReset();
    EXPECT_FALSE(model_->CanDoEditUndoOnSelected());
}

// Keys reach a text only while it is open. The steps below run on one text, each starting from the
// characters and caret the step before left, so their order matters and a step put in between
// changes what the later ones must expect.
TEST_F(ModelTest, TypedCharactersEditTheOpenTextAtItsCaret) {
    VDrawObj* t = model_->CreateNewObject(kTextObjectType, CRect(0, 0, 2000, 400), 0, 1);
    auto* text = model_->GetVInterfaceTextProperties();
    EXPECT_FALSE(model_->SendChar(t, u'x')) << "a closed text takes no keys";
    ASSERT_TRUE(model_->OpenSelected());
    EXPECT_TRUE(model_->IsSelectedOpen());
    // An action with the whole text and the caret position expected after it. The caret counts the
    // characters before it: 0 is the start and 4 the end of "abcd".
    struct Step {
        const char* what;
        std::function<void()> act;
        const char16_t* text;
        int caret;
    };
    // Edges covered: backspace at caret 0 changes nothing, a caret set to 99 is held at the length
    // 4, and a typed character or a backspace with everything highlighted first removes the
    // highlight, leaving the caret at 1 or 0.
    const Step steps[] = {
        {"type", [&] { for (char16_t c : std::u16string(u"abcd")) model_->SendChar(t, c); }, u"abcd", 4},
        {"backspace", [&] { model_->SendChar(t, u'\b'); }, u"abc", 3},
        {"caret home", [&] { text->SetCaretPos(kSelectSelection, nullptr, 0); }, u"abc", 0},
        {"backspace at start", [&] { model_->SendChar(t, u'\b'); }, u"abc", 0},
        {"insert at caret", [&] { model_->SendChar(t, u'X'); }, u"Xabc", 1},
        {"caret past end", [&] { text->SetCaretPos(kSelectSelection, nullptr, 99); }, u"Xabc", 4},
        {"highlight replaced", [&] { model_->HighlightAllText(); model_->SendChar(t, u'Z'); }, u"Z", 1},
        {"highlight deleted", [&] { model_->HighlightAllText(); model_->SendChar(t, u'\b'); }, u"", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(text->GetText(kSelectSelection, nullptr), CString(step.text));
        EXPECT_EQ(text->GetCaretPos(kSelectSelection, nullptr), step.caret);
    }
    model_->CloseSelected(0);
    EXPECT_FALSE(model_->IsSelectedOpen());
    // The last step left the text empty. Closing it does not remove it from the label, which is
    // why there is still one object to delete here.
    EXPECT_EQ(model_->DeleteEmptyTextObjects(1), 1);
}

// The same setting can be reached by two sets of calls, so values are written through one and read
// through the other: the kind set by SetSelectedDataSource comes back from GetDataSourceKind, the
// serial set by SetSerialData from GetSelectedSequence.
TEST_F(ModelTest, DataSourceSettingsOfTheSelectionUnderBothNames) {
    EXPECT_FALSE(model_->SetDataSourceKind(kDataSourceSerial)) << "nothing selected";
    model_->CreateNewObject(kTextObjectType, CRect(0, 0, 2000, 400), 0, 1);
    EXPECT_TRUE(model_->SetSelectedDataSource(kDataSourceSerial));
    // Starting from -1 shows that the call really wrote the kind.
    int kind = -1;
    model_->GetDataSourceKind(kind);
    EXPECT_EQ(kind, kDataSourceSerial);
    EXPECT_FALSE(model_->SetDataSourceKind(3));

    // Five labels from A07 in steps of 2, with text before and after: the first reads "No. A07-x",
    // the second "No. A09-x". The leading zero is kept.
    EXPECT_TRUE(model_->SetSerialData(u"A07", 5, 2, 0, u"No. ", u"-x", u"No. A07-x,No. A09-x..."));
    EXPECT_EQ(model_->GetVInterfaceTextProperties()->GetText(2, nullptr), CString(u"No. A07-x"))
        << "the object shows its first label's text";
    // The three refused calls stand between the valid setting and its reading below on purpose: a
    // refusal must leave the stored sequence at A07, 5 labels, step 2.
    EXPECT_FALSE(model_->SetSelectedSequence(u"", 5, 1, 0, u"", u"", u"")) << "no start";
    EXPECT_FALSE(model_->SetSelectedSequence(u"1 2", 5, 1, 0, u"", u"", u"")) << "not a sequence";
    EXPECT_FALSE(model_->SetSelectedSequence(u"1", 0, 1, 0, u"", u"", u"")) << "no labels";
    CString start, before, after;
    int labels = 0, step = 0, end = -1;
    ASSERT_TRUE(model_->GetSelectedSequence(start, labels, step, end, before, after));
    EXPECT_EQ(start, CString(u"A07"));
    EXPECT_EQ(labels, 5);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(before, CString(u"No. "));
    EXPECT_EQ(after, CString(u"-x"));

    // The selection now turns from a serial to a date. The object's text must be what
    // GetDateTimeText makes of the same format, so no fixed date is written into the test.
    EXPECT_TRUE(model_->SetSelectedDateTime(u"MM/dd/yy' 'HH:mm", 1));
    EXPECT_EQ(model_->GetVInterfaceTextProperties()->GetText(2, nullptr),
              model_->GetDateTimeText(u"MM/dd/yy' 'HH:mm"));
    CString format;
    int option = 0;
    model_->GetDateTimeFormat(format, option);
    EXPECT_EQ(format, CString(u"MM/dd/yy' 'HH:mm"));
    EXPECT_EQ(option, 1);
}

// Names are matched with their case: "custom" is not "Custom". The model is shared by all rows, so
// the unknown names also show that such a name sets the type back to none and does not keep the
// one before.
TEST_F(ModelTest, AppTypesByName) {
    const std::pair<const char*, int> cases[] = {
        {"Custom", kAppTypeCustom}, {"DUCTLABEL", kAppTypeDuctlabel}, {"", kAppTypeNone}, {"custom", kAppTypeNone}};
    for (auto [name, type] : cases) {
        SCOPED_TRACE(name);
        model_->SetAppType(name);
        EXPECT_EQ(model_->GetAppType(), type);
    }
}

// A text at its own size may run out of its box; its bounds hold what is
// drawn, so a caller can scale the text to the box it wants it in.
TEST_F(ModelTest, TextBoundsHoldTheLinesThatRunOutOfTheBox) {
    // The box is 1000 units on each side with its centre at 1500,1500, which the numbers below
    // build on.
    const CRect box(1000, 1000, 2000, 2000);
    VDrawObj* t = model_->CreateNewObject(kTextObjectType, box, 0, 1);
    auto* text = model_->GetVInterfaceTextProperties();
    // Sets new characters and then an absolute size. The factor 0.0 goes with a given size;
    // further down the call is made the other way round, with size 0 and a factor that scales the
    // present size.
    auto setText = [&](const char16_t* characters, int size) {
        model_->SetTextFromObject(t, characters, false);
        text->SetTextFontSize(kSelectSelection, nullptr, size, 0, 0.0, false);
    };

    setText(u"I", 10);
    EXPECT_EQ(model_->GetObjectBoundingRectWithPen(t, 1), box) << "a small text lies inside its box";

    // Two lines at an inch a line: twice as high as the box, centred on it,
    // and wider, from the box's left edge.
    setText(u"Type or\ntouch here...", 63);
    CRect bounds = model_->GetObjectBoundingRectWithPen(t, 1);
    // 18 * 1000 / 10 = 1800: the two lines should come near 2000, and the margin leaves room for
    // how the font measures its lines.
    EXPECT_GT(bounds.Height(), 18 * box.Height() / 10);
    EXPECT_NEAR(bounds.CenterPoint().y, box.CenterPoint().y, 2);
    EXPECT_EQ(bounds.left, box.left);
    EXPECT_GT(bounds.right, box.right);

    // Scaled by the box's height over the bounds' the lines fit the box.
    text->SetTextFontSize(kSelectSelection, nullptr, 0, 0, double(box.Height()) / bounds.Height(), false);
    bounds = model_->GetObjectBoundingRectWithPen(t, 1);
    EXPECT_NEAR(bounds.Height(), box.Height(), box.Height() / 10);
    EXPECT_NEAR(bounds.CenterPoint().y, box.CenterPoint().y, 2);
    // 63 * 6 / 10 is 37 in whole numbers. With bounds about twice the box the factor is near 0.5
    // and the size near 31, well below that limit.
    EXPECT_LT(text->GetTextFontSize(kSelectSelection, nullptr, 1), 63 * 6 / 10);

    // A quarter turn turns the bounds about the box's centre.
    setText(u"Type or\ntouch here...", 63);
    const CRect across = model_->GetObjectBoundingRectWithPen(t, 1);
    model_->RotateSelectedObject(90);
    const CRect turned = model_->GetObjectBoundingRectWithPen(t, 1);
    EXPECT_EQ(turned.Width(), across.Height());
    EXPECT_EQ(turned.Height(), across.Width());
    // A quarter turn brings the top edge to the right, at the same distance from the centre. A top
    // at 500, for instance, lies 1000 above the centre at 1500, so the right edge would come to
    // 2500.
    EXPECT_EQ(turned.right, box.CenterPoint().x + (box.CenterPoint().y - across.top));
    // Back to level, so that the check of the fitted text below compares an unturned box.
    model_->RotateSelectedObject(0);

    // A text fitted to its box never runs out of it.
    int frame[6] = {};
    ASSERT_TRUE(model_->GetTextFrameSettings(frame[0], frame[1], frame[2], frame[3], frame[4], frame[5]));
    // The settings just read are written back with only the first and the fifth changed, so the
    // result can be put down to the fitting alone.
    model_->SetTextFrameSettings(1, frame[1], frame[2], frame[3], 1, frame[5], 0);
    EXPECT_EQ(model_->GetObjectBoundingRectWithPen(t, 1), box);
}

// A label whose name holds a line break (a stick may bring one) is told on
// one line of the debug output: its name cannot forge a second event.
TEST_F(ModelTest, ALabelNameWithALineBreakStaysOnItsOneLogLine) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(model_->CreateLabel(u"\\Store\\a\nlabel model: forged.lbl"));
    const std::string logged = testing::internal::GetCapturedStderr();
    // The first line break must also be the last character, which means exactly one line. Empty
    // output would pass this comparison, as both sides become npos; the next check rules that out
    // by asking for the name.
    EXPECT_EQ(logged.find('\n'), logged.size() - 1) << logged;
    // The break has to appear as the two characters backslash and n, with the rest of the name
    // after it on the same line.
    EXPECT_NE(logged.find("a\\nlabel model: forged.lbl"), std::string::npos) << logged;
}

namespace {

// The runs of a text as one line: each run's characters after its font's
// marks (b bold, i italic, u underline, the face when not Arial), e.g.
// "Level |b:2|  Plant".
std::string Runs(const VDrawRichText& text) {
    std::string out;
    for (const renderbase::TextRun& run : text.Text().runs) {
        // The marks come in the fixed order b, i, u, then the face, so each combination has one
        // spelling. Two marked runs side by side show a double bar: a bold italic 2 followed by an
        // italic blank is "|bi:2||i: |".
        std::string marks = std::string(run.bold ? "b" : "") + (run.italic ? "i" : "") + (run.underline ? "u" : "");
        if (run.face != CString(u"Arial")) marks += "@" + app::ToUtf8(std::u16string_view(run.face.GetString()));
        const std::string chars = app::ToUtf8(run.text);
        out += marks.empty() ? chars : "|" + marks + ":" + chars + "|";
    }
    return out;
}

}  // namespace

// A font call acts on the highlight if there is one. At a bare caret it is only remembered for the
// next typed character, and in a closed text it changes every run. Each step builds on the runs
// left by the one before.
TEST_F(ModelTest, FontsChangeTheHighlightedCharactersOrThoseTypedNext) {
    auto* t = static_cast<VDrawRichText*>(model_->CreateNewObject(kTextObjectType, CRect(0, 0, 4000, 400), 0, 1));
    auto* text = model_->GetVInterfaceTextProperties();
    ASSERT_TRUE(model_->OpenSelected());
    const auto type = [&](std::u16string_view chars) {
        for (char16_t c : chars) model_->SendChar(t, c);
    };
    // Sets the highlight directly on the object, with the caret at its end. The range leaves out
    // its end: 6 to 7 in "Level 2 Plant" is just the 2.
    const auto highlight = [&](int from, int to) {
        t->highlightStart = from;
        t->caret = t->highlightEnd = to;
    };
    LOGFONT mono{};
    // The 16 characters are copied without a terminator; the zeroed structure supplies it.
    std::copy_n(u"DejaVu Sans Mono", 16, mono.lfFaceName);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* runs;
        int bold;        // what the Bold box shows afterwards
        bool undoStep;   // whether the step can be undone
    };
    const Step steps[] = {
        {"typed", [&] { type(u"Level 2 Plant"); }, "Level 2 Plant", 0, true},
        {"bold highlight", [&] { highlight(6, 7); text->SetTextFontBold(kSelectSelection, nullptr, 1); },
         "Level |b:2| Plant", 1, true},
        {"bold at the caret changes nothing yet",
         [&] { text->SetCaretPos(kSelectSelection, nullptr, 13); model_->UndoReset();
               // The history was emptied once more after moving the caret, so a step found
               // afterwards could only come from this call.
               text->SetTextFontBold(kSelectSelection, nullptr, 1); },
         "Level |b:2| Plant", 1, false},
        {"typed bold", [&] { type(u"!!"); }, "Level |b:2| Plant|b:!!|", 1, true},
        {"typing on keeps bold", [&] { type(u"?"); }, "Level |b:2| Plant|b:!!?|", 1, true},
        {"italic across runs", [&] { highlight(5, 8); text->SetTextFontItalic(kSelectSelection, nullptr, 1); },
         "Level|i: ||bi:2||i: |Plant|b:!!?|", 0, true},
        {"face of the highlight", [&] { highlight(0, 2); text->SetTextFontName(kSelectSelection, nullptr, &mono); },
         "|@DejaVu Sans Mono:Le|vel|i: ||bi:2||i: |Plant|b:!!?|", 0, true},
        {"typed over a highlight takes its first character's font", [&] { highlight(6, 7); type(u"3"); },
         "|@DejaVu Sans Mono:Le|vel|i: ||bi:3||i: |Plant|b:!!?|", 1, true},
        {"backspace over a highlight", [&] { highlight(1, 7); model_->SendChar(t, u'\b'); },
         "|@DejaVu Sans Mono:L||i: |Plant|b:!!?|", 0, true},
        {"delete at the caret", [&] { text->SetCaretPos(kSelectSelection, nullptr, 1);
                                      // The caret stands after L, so the character removed is the
                                      // italic blank behind it, and its run disappears with it.
                                      model_->SendChar(t, VInterface::kDeleteForward); },
         "|@DejaVu Sans Mono:L|Plant|b:!!?|", 0, true},
        {"delete at the end", [&] { text->SetCaretPos(kSelectSelection, nullptr, 9); model_->UndoReset();
                                    // Position 9 is the end of the text: 1 for L, 5 for Plant, 3
                                    // for the bold marks. There is nothing to delete and so
                                    // nothing to undo.
                                    model_->SendChar(t, VInterface::kDeleteForward); },
         "|@DejaVu Sans Mono:L|Plant|b:!!?|", 1, false},
        {"a closed text changes whole", [&] { model_->CloseSelected(0); text->SetTextFontUnderline(kSelectSelection, nullptr, 1); },
         "|u@DejaVu Sans Mono:L||u:Plant||bu:!!?|", 0, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Emptied before each step, so the check at the loop's end speaks of this step alone and
        // the undo after the loop takes back just the last one, the underline.
        model_->UndoReset();
        step.act();
        EXPECT_EQ(Runs(*t), step.runs);
        EXPECT_EQ(text->GetTextFontBold(kSelectSelection, nullptr), step.bold);
        EXPECT_EQ(model_->CanDoEditUndoOnSelected() != 0, step.undoStep);
    }
    // An undo brings the runs back as they were.
    ASSERT_TRUE(model_->EditUndo());
    // The text is fetched from the label again, so the check reads what the label holds after the
    // undo.
    auto* back = dynamic_cast<VDrawRichText*>(model_->GetHeadObject());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Runs(*back), "|@DejaVu Sans Mono:L|Plant|b:!!?|");
}

// A text closed and opened again while it stays selected (as fitting it to
// the label does) keeps its caret and the font chosen there; a text
// selected anew is edited from its end.
TEST_F(ModelTest, TheCaretStaysWhileTheTextStaysSelected) {
    auto* t = static_cast<VDrawRichText*>(model_->CreateNewObject(kTextObjectType, CRect(0, 0, 4000, 400), 0, 1));
    auto* text = model_->GetVInterfaceTextProperties();
    ASSERT_TRUE(model_->OpenSelected());
    for (char16_t c : std::u16string(u"ABCDE")) model_->SendChar(t, c);
    text->SetCaretPos(kSelectSelection, nullptr, 3);
    // Nothing is highlighted, so italic is only held for the next character. It must survive the
    // closing, the scaling to 0.9 and the opening that follow.
    text->SetTextFontItalic(kSelectSelection, nullptr, 1);
    model_->CloseSelected(0);
    text->SetTextFontSize(kSelectSelection, nullptr, 0, 1, 0.9, false);
    ASSERT_TRUE(model_->OpenSelected());
    EXPECT_EQ(text->GetCaretPos(kSelectSelection, nullptr), 3);
    model_->SendChar(t, u'x');
    EXPECT_EQ(Runs(*t), "ABC|i:x|DE");

    model_->DeselectAll();
    model_->SetSelectByObject(t, 0);
    ASSERT_TRUE(model_->OpenSelected());
    // Six is the length of "ABCxDE": the new selection puts the caret at the end and no longer at
    // 4, and the font there is that of the plain E, not the italic chosen before.
    EXPECT_EQ(text->GetCaretPos(kSelectSelection, nullptr), 6);
    EXPECT_EQ(text->GetTextFontItalic(kSelectSelection, nullptr), 0);
}

// A Code 128 at 20 mils fitted into rooms, level and turned a quarter: the
// next narrower densities are tried down to the narrowest, the bars shorten
// where the room is too low, and a room too narrow even for the narrowest
// bars is answered false with the symbol at its narrowest.
TEST_F(ModelTest, ABarcodeIsFittedIntoARoomByItsDensityAndItsBars) {
    const int dpi = int(model_->GetPrinterDPI());
    // Makes a label with one selected barcode on it, because the fitting works on the selection.
    // Each call starts a new label, so a pointer from an earlier call must not be used again.
    auto barcodeAt = [&](int mils, int rotation) {
        model_->CreateLabel(u"");
        auto* barcode = dynamic_cast<VDrawBarCode*>(
            model_->CreateNewObject(kBarcodeObjectType, CRect(0, 0, 100, 100), model_->GetNextFreeObjectId(), 1));
        barcode->Barcode().symbologyId = 8;  // Code 128
        barcode->Barcode().data = u"LP4711-AB";
        barcode->Barcode().xDimension = mils;
        barcode->Record().rotation = rotation;
        return barcode;
    };
    // The rooms are built from measured symbols, not fixed numbers, so the cases hold at whatever
    // resolution the printer reports.
    const CSize at10 = barcodeAt(10, 0)->SymbolSize(dpi);
    const CSize at20 = barcodeAt(20, 0)->SymbolSize(dpi);
    ASSERT_GT(at20.cx, at10.cx);
    // Each case starts at 20 mils. One unit more than the width at 10 mils still fits at 10; one
    // unit less fits at no density. At three quarters of the height the bars must be shortened as
    // well.
    const struct {
        const char* name;
        CSize room;  // as the symbol lies before it is turned
        bool fits;
        int mils;
        bool shorter;
    } cases[] = {
        {"room enough", at20, true, 20, false},
        {"narrower", CSize(at10.cx + 1, at20.cy), true, 10, false},
        {"narrower and lower", CSize(at10.cx + 1, at20.cy * 3 / 4), true, 10, true},
        {"too narrow for the narrowest", CSize(at10.cx - 1, at20.cy), false, 10, false},
    };
    for (const auto& c : cases)
        for (int rotation : {0, 90}) {
            SCOPED_TRACE(std::string(c.name) + " turned " + std::to_string(rotation));
            VDrawBarCode* barcode = barcodeAt(20, rotation);
            const float height = barcode->Barcode().barHeight;
            // For a turned barcode the room is handed over with its sides exchanged, so both
            // rotations must end in the same density and bar height.
            const CSize room = rotation ? CSize(c.room.cy, c.room.cx) : c.room;
            EXPECT_EQ(model_->FitSelectedBarcodeInto(room) != FALSE, c.fits);
            EXPECT_EQ(barcode->Barcode().xDimension, c.mils);
            EXPECT_EQ(barcode->Barcode().barHeight < height, c.shorter);
            const CSize symbol = barcode->SymbolSize(dpi);
            // SymbolSize measures the symbol before it is turned, so it is compared with c.room
            // and not with the exchanged room. In the failing case the symbol must really be too
            // wide, which shows that false was the right answer.
            EXPECT_EQ(symbol.cx <= c.room.cx && symbol.cy <= c.room.cy, c.fits);
        }
}
