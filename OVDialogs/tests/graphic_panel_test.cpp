// GraphicPanel and shapes on the editor's label: a new picture fits its
// rectangle with its own aspect, replacing the selection keeps a picture in
// place or puts a shape or picture in its bounds, the selector opens on the
// picture's category, and the graphic panel's buttons follow the selection.
#include <filesystem>

#include "display/script.h"
#include "objects_fixture.h"
#include "oveditor/rb_support.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/popup_graphics_selector.h"
#include "ovdialogs/panel_graphic.h"
#include "ovdialogs/panel_hotshape.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "platform/device_root.h"
#include "platform/gdi/objects.h"
#include "renderbase/draw_objects.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;
using objects_test::ObjectsTest;

// Exposes the selector's category rules.
class CategoryProbe : public PanelGraphic {
public:
    CategoryProbe() : PanelGraphic(kTemplateId, nullptr, 0) {}
    using PanelGraphic::SelectorCategoryFor;
};

class GraphicPanel : public ObjectsTest {
protected:
    GraphicPanel() {
        graphics = OrviaSettings()->GraphicsFolder;
        Picture(u"Animals\\dog.png", 200, 100);
        Picture(u"Animals\\cat.png", 100, 100);
        Picture(u"Shapes\\Circle.png", 100, 100);
        Picture(u"Shapes\\Rectangle.png", 100, 100);
    }
    ~GraphicPanel() override { DeleteShownPanel(); }

    // A picture of that size in the graphics folder.
    void Picture(const char16_t* name, int width, int height) {
        const fs::path host = Host(File(name));
        fs::create_directories(host.parent_path());
        ASSERT_TRUE(platform::gdi::Bitmap::Create(width, height, 32)->WritePng(host));
    }
    CString File(const char16_t* name) const { return graphics + name; }
    static fs::path Host(const CString& device) { return platform::ResolveDevicePath(app::ToUtf8(device.View())); }

    bool Enabled(int id) { return shownPanel->GetDlgItem(id)->IsWindowEnabled(); }
    VDrawObj* Selected() { return Model().GetSelectedObjects(); }

    CString graphics;
};

TEST_F(GraphicPanel, ANewPictureFitsItsRectangleWithItsOwnAspect) {
    struct Case {
        const char* name;
        const char16_t* file;
        CRect rect;
        int rotation;
        CSize size;
        int expectedRotation;
    };
    const Case cases[] = {
        {"a wide picture in a wide box fills its height", u"Animals\\dog.png", CRect(100, 200, 6100, 1200), 0,
         CSize(2000, 1000), 0},
        {"a square picture in a wide box", u"Animals\\cat.png", CRect(0, 0, 3000, 1000), 90, CSize(1000, 1000), 90},
        {"a wide picture in a tall box fills its width", u"Animals\\dog.png", CRect(0, 0, 1000, 3000), -90,
         CSize(1000, 500), 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Alone on the label: a new object goes clear of those there.
        Model().DeleteAllLabelObjects();
        VDrawPicture* picture = PanelGraphic::CreateNewGraphicObject(File(c.file), c.rect, c.rotation);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(Selected(), picture);
        // Turned a quarter about its middle it would stick out of the
        // label there; it is moved onto it.
        if (c.rotation % 180 == 0) {
            EXPECT_EQ(picture->GetRect().TopLeft(), c.rect.TopLeft());
        } else {
            const CRect area = RBSupport::GetPrintableLabelArea(false), bounds = RBSupport::GetObjectBoundingRectWithPen(picture);
            CRect inside;
            EXPECT_TRUE(inside.IntersectRect(bounds, area) && inside == bounds);
        }
        EXPECT_NEAR(picture->GetRect().Width(), c.size.cx, 2);
        EXPECT_NEAR(picture->GetRect().Height(), c.size.cy, 2);
        EXPECT_EQ(picture->Record().rotation, c.expectedRotation);
    }
    // Without a rectangle: the default place, in the picture's aspect.
    VDrawPicture* placed = PanelGraphic::CreateNewGraphicObject(File(u"Animals\\dog.png"), CRect(), 0);
    ASSERT_NE(placed, nullptr);
    const CRect rect = placed->GetRect();
    EXPECT_NEAR(double(rect.Width()) / rect.Height(), 2.0, 0.01);
    CSize label;
    Model().GetLabelSize(0, label);
    EXPECT_LE(rect.Height(), label.cy);
}

TEST_F(GraphicPanel, ReplacingTheSelection) {
    struct Case {
        const char* name;
        int selectedType;     // what is selected first
        int rotation;         // of the selected object
        const char16_t* file; // what replaces it
        bool hotShape;
        int expectedType;
        CRect expectedRect;
        int expectedRotation;
    };
    // A box 3000 by 1500; turned a quarter about its centre it covers
    // `turned`; the square at the top-left of that is `square`.
    const CRect box(1000, 1000, 4000, 2500);
    const CRect turned(1750, 250, 3250, 3250);
    const CRect square(1750, 250, 3250, 1750);
    const Case cases[] = {
        {"a picture by a picture, in place", PanelGraphic::kPictureType, 90, u"Animals\\cat.png", false,
         PanelGraphic::kPictureType, box, 90},
        {"a picture by a shape that cannot stretch, squared", PanelGraphic::kPictureType, 90, u"Shapes\\Circle.png",
         true, 103, square, 0},
        {"a picture by a shape of any letter case, kept", PanelGraphic::kPictureType, 0, u"Shapes\\RECTANGLE.png",
         true, 101, box, 0},
        {"a turned shape by a picture, turned back", 101, 90, u"Animals\\cat.png", false,
         PanelGraphic::kPictureType, square, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeleteAllLabelObjects();
        if (c.selectedType == PanelGraphic::kPictureType) {
            // Made square, then stretched to the box without keeping its aspect.
            VDrawObj* picture = Model().CreateNewGraphic(box.TopLeft(), box.BottomRight(), File(u"Animals\\dog.png"),
                                                         PanelGraphic::kPictureType, 0);
            ASSERT_NE(picture, nullptr);
            picture->SetRect(box);
        } else {
            Model().CreateNewObject(c.selectedType, box, 0, 1);
        }
        Model().RotateSelectedObject(c.rotation);
        const int id = Selected()->GetId();
        const CRect before = RBSupport::GetObjectBoundingRectWithPen(Selected());
        EXPECT_EQ(before, c.rotation ? turned : box);

        ASSERT_TRUE(PanelGraphic::ReplaceSelectedObjectWithGraphic(File(c.file), c.hotShape));
        ASSERT_EQ(Model().GetSelectionCount(), 1);
        ASSERT_EQ(Model().GetLabelObjectCount(), 1);
        VDrawObj* now = Selected();
        EXPECT_EQ(now->GetType(), c.expectedType);
        if (c.expectedType == PanelGraphic::kPictureType) {
            EXPECT_EQ(Model().GetLabelPictureFilenameFromObject(0, now, nullptr), File(c.file));
        }
        EXPECT_EQ(now->Record().rotation, c.expectedRotation);
        if (c.expectedType == PanelGraphic::kPictureType && c.selectedType == PanelGraphic::kPictureType) {
            // The same object: only its file changed.
            EXPECT_EQ(now->GetId(), id);
            EXPECT_EQ(RBSupport::GetObjectBoundingRectWithPen(now), before);
        } else {
            EXPECT_EQ(RBSupport::GetObjectBoundingRectWithPen(now), c.expectedRect);
        }
    }
    Model().DeselectAll();
    EXPECT_FALSE(PanelGraphic::ReplaceSelectedObjectWithGraphic(File(u"Animals\\cat.png"), false));
}

TEST_F(GraphicPanel, ThePictureFileCallbackIsTheLabelModelsAgainAfterAReplacement) {
    ASSERT_NE(PanelGraphic::CreateNewGraphicObject(File(u"Animals\\dog.png"), CRect(0, 0, 2000, 1000), 0), nullptr);
    int param = 0;
    Model().SetCallbackParam(&param);
    ASSERT_TRUE(PanelGraphic::ReplaceSelectedObjectWithGraphic(File(u"Animals\\cat.png"), false));
    EXPECT_EQ(Model().Callbacks().pictureFile, nullptr);
    EXPECT_EQ(Model().GetCallbackParam(), &param);
}

TEST_F(GraphicPanel, TheSelectorOpensOnThePicturesCategory) {
    OrviaSettings()->LastGraphicsCategory = u"Remembered";
    // The graphics folder's document type names the sign-header sections.
    testsupport::WriteFile(Host(graphics) / "doctype.ini",
                           "[general]\r\nLanguage=English\r\n"
                           "[Sign Headers - Deutsch]\r\nLanguage=Deutsch\r\n"
                           "[sign headers - multi]\r\nLanguage=Francais,English\r\n");
    CategoryProbe probe;
    const struct {
        const char* name;
        CString file;
        const char16_t* language;
        const char16_t* expected;
    } cases[] = {
        {"a picture in a category folder", File(u"Animals\\dog.png"), u"English", u"Animals"},
        {"a file name without a folder", u"dog.png", u"English", u"Remembered"},
        {"a file in the root folder", u"\\dog.png", u"English", u"Remembered"},
        {"no file", u"", u"English", u"Remembered"},
        {"the empty sign header, first matching section", File(u"Signs\\SA020.WMF"), u"english",
         u"sign headers - multi"},
        {"the empty sign header in German", File(u"Signs\\sa020.wmf"), u"Deutsch", u"Sign Headers - Deutsch"},
        {"the empty sign header, no section matches", File(u"Signs\\sa020.wmf"), u"Italiano",
         u"sign headers - English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model().SetLanguage(c.language);
        EXPECT_EQ(probe.SelectorCategoryFor(c.file), CString(c.expected));
    }
}

// A thumbnail touched in the shapes category, named in any letter case,
// makes the selected picture a shape; one touched elsewhere keeps it a
// picture.
TEST_F(GraphicPanel, APickFromTheShapesCategoryInAnyCaseMakesAShape) {
    OrviaSettings()->HotShapesCategory = u"sHAPES";
    // On a monochrome printer the selector offers metafiles and bitmaps:
    // a shipped shape and a shipped picture.
    const fs::path shipped = fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/ProgramFolder/Graphics";
    for (const char* file : {"circle.wmf", "circle.png"})
        fs::copy_file(shipped / "Shapes" / file, Host(File(u"Shapes\\")) / file, fs::copy_options::overwrite_existing);
    fs::copy_file(shipped / "Safety/first aid.bmp", Host(File(u"Animals\\aid.bmp")), fs::copy_options::overwrite_existing);
    const struct {
        const char* name;
        const char16_t* category;  // the selector opens on the selected picture's folder
        int expectedType;
    } cases[] = {
        {"shapes", u"Shapes\\circle.wmf", 103},
        {"another category", u"Animals\\aid.bmp", PanelGraphic::kPictureType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeleteAllLabelObjects();
        ASSERT_NE(PanelGraphic::CreateNewGraphicObject(File(c.category), CRect(500, 500, 1500, 1500), 0), nullptr);
        PanelGraphic* graphic = ShowPanel<PanelGraphic>();
        // Where the grid's first thumbnail lies, from the selector shown
        // once without its modal loop.
        CPoint thumbnail;
        {
            CString category = CString(c.category).Left(CString(c.category).Find(u'\\'));
            PopupGraphicsAndHotShapeSelector probe(&*main, &category);
            ASSERT_TRUE(probe.Create(PopupGraphicsSelector::kTemplateId, &*main));
            screen.RunUntilIdle();
            CRect cell;
            probe.Grid()->Button(0)->GetWindowRect(&cell);
            thumbnail = cell.CenterPoint();
            probe.DestroyWindow();
            screen.RunUntilIdle();
        }
        display::ScriptStep tap;
        tap.kind = display::ScriptStep::Kind::Tap;
        tap.x = thumbnail.x;
        tap.y = thumbnail.y;
        screen.Attach({display::steps::WaitMs(10), tap});
        graphic->DoGraphicsReplacement();
        EXPECT_TRUE(screen.Finished());
        ASSERT_EQ(Model().GetSelectionCount(), 1);
        EXPECT_EQ(Selected()->GetType(), c.expectedType);
        DeleteShownPanel();
    }
}

TEST_F(GraphicPanel, TheGraphicPanelFollowsTheSelection) {
    PanelGraphic* graphic = ShowPanel<PanelGraphic>();
    auto refresh = [&] {
        graphic->UpdateControls(false);
        screen.RunUntilIdle();
    };
    VDrawPicture* first = PanelGraphic::CreateNewGraphicObject(File(u"Animals\\dog.png"), CRect(0, 0, 2000, 1000), 0);
    refresh();
    EXPECT_TRUE(Enabled(PanelGraphic::kChangeGraphicId));
    EXPECT_FALSE(graphic->GetDlgItem(PanelGraphic::kColourId)->IsWindowVisible()) << "no spot colours";

    VDrawPicture* second = PanelGraphic::CreateNewGraphicObject(File(u"Animals\\cat.png"), CRect(0, 1000, 1000, 2000), 0);
    Model().Select(first, 1);
    ASSERT_EQ(Model().GetSelectionCount(), 2);
    refresh();
    EXPECT_FALSE(Enabled(PanelGraphic::kChangeGraphicId)) << "two pictures";

    // Below it, farther than the clearance the fitting keeps.
    PanelText::CreateNewTextObject(u"Text", CRect(0, 2200, 2000, 2700), true);
    refresh();
    EXPECT_FALSE(Enabled(PanelGraphic::kChangeGraphicId)) << "a text";

    // Shrink then grow gives the size back: the room it stood in holds it.
    Model().SetSelectByObject(second, 0);
    refresh();
    const CRect size = second->GetRect();
    Tap(*graphic, PanelGraphic::kShrinkId);
    EXPECT_LT(second->GetRect().Width(), size.Width());
    Tap(*graphic, PanelGraphic::kGrowId);
    EXPECT_NEAR(second->GetRect().Width(), size.Width(), 2);
    EXPECT_NEAR(second->GetRect().Height(), size.Height(), 2);
}

}  // namespace
