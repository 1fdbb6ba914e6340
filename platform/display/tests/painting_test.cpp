// Painting on the headless screen: parents before children, each window
// clipped to what shows of it and a paint to what needs painting, and the
// fixture dialog's look checked pixel by pixel by rule.
#include <cairo.h>
#include <gtest/gtest.h>

#include "app/cdialog.h"
#include "app/cframe_wnd.h"
#include "app/cgdi_object.h"
#include "app/cpaint_dc.h"
#include "app/caption_rect.h"
#include "app/controls.h"
#include "app/message_box.h"
#include "app/resource_files.h"
#include "app/window_api.h"
#include "display/headless_screen.h"
#include "fixture_dialog.h"
#include "platform/gdi/device_context.h"
#include "testsupport/temp_folder.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFace = RGB(224, 224, 224);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBorder = RGB(96, 96, 96);

std::vector<std::string> g_paints;

// A window that fills its whole client area in one colour when painted,
// whatever part needs painting.
class Filled : public CWnd {
public:
    Filled(std::string name, COLORREF colour) : name_(std::move(name)), colour_(colour) {}
    afx_msg void OnPaint() {
        g_paints.push_back(name_);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hWnd, &paint);
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect({client.left, client.top, client.right, client.bottom}, colour_);
        EndPaint(m_hWnd, &paint);
    }
    void SetColour(COLORREF colour) { colour_ = colour; }
    DECLARE_MESSAGE_MAP()

private:
    std::string name_;
    COLORREF colour_;
};

BEGIN_MESSAGE_MAP(Filled, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class PaintingTest : public ::testing::Test {
protected:
    PaintingTest() { g_paints.clear(); }
    COLORREF At(int x, int y) { return screen.Surface().PixelAt(x, y); }
    display::HeadlessScreen screen{320, 200};
};

// A window that goes leaves no trace: the windows under it paint again and
// the desktop shows where none is left.
TEST_F(PaintingTest, AWindowThatGoesLeavesTheDesktopWhereNoWindowIsLeft) {
    Filled below("below", kRed), above("above", kBlue), hidden("hidden", kGreen);
    ASSERT_TRUE(below.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(100, 50, 200, 150), nullptr, 0));
    ASSERT_TRUE(above.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(20, 20, 300, 180), nullptr, 0));
    ASSERT_TRUE(hidden.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(10, 160, 60, 190), nullptr, 0));
    screen.RunUntilIdle();
    ASSERT_EQ(At(30, 30), kBlue);
    above.DestroyWindow();
    hidden.ShowWindow(SW_HIDE);
    screen.RunUntilIdle();
    const struct {
        const char* name;
        int x, y;
        COLORREF expected;
    } probes[] = {
        {"the window below", 150, 100, kRed},
        {"desktop left of it", 30, 30, kBlack},
        {"desktop right of it", 290, 170, kBlack},
        {"desktop where the hidden window was", 15, 185, kBlack},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(At(p.x, p.y), p.expected);
    }
}

// A dialog with a caption shows it in a bar across its top; the template's
// controls sit below the bar, and a dialog without one has none.
TEST_F(PaintingTest, ACaptionedDialogShowsItsCaptionInABarAboveItsControls) {
    for (const bool captioned : {true, false}) {
        SCOPED_TRACE(captioned);
        app::DialogTemplate dialog;
        dialog.size = CSize(100, 60);
        dialog.style = WS_POPUP | WS_VISIBLE | (captioned ? WS_CAPTION : 0);
        dialog.caption = u"Title";
        app::ControlTemplate button;
        button.kind = app::ControlKind::kButton;
        button.id = 7;
        button.rect = CRect(10, 0, 90, 20);
        button.text = u"Go";
        dialog.controls.push_back(button);
        CDialog window(0);
        ASSERT_TRUE(window.CreateIndirect(dialog));
        screen.RunUntilIdle();
        const RECT at = *app::ScreenRect(window.m_hWnd);
        const RECT control = *app::ScreenRect(window.GetDlgItem(7)->m_hWnd);
        const int bar = captioned ? 24 : 0;
        EXPECT_EQ(at.bottom - at.top, 98 + bar);  // 60 dialog units, and the bar
        EXPECT_EQ(control.top, at.top + bar);
        // The bar's colour behind the caption's first letters, light text on it.
        int light = 0;
        for (int x = at.left + 8; x < at.left + 40; ++x)
            for (int y = at.top + 4; y < at.top + 20; ++y) light += GetBValue(At(x, y)) > 200 && GetRValue(At(x, y)) > 200;
        if (captioned) {
            EXPECT_EQ(At(at.right - 5, at.top + 12), RGB(0, 84, 166));
            EXPECT_GT(light, 10);
        } else {
            EXPECT_NE(At(at.right - 5, at.top + 12), RGB(0, 84, 166));
        }
        window.DestroyWindow();
    }
}

TEST_F(PaintingTest, ParentsPaintBeforeChildrenAndEachStaysInsideWhatShowsOfIt) {
    Filled parent("parent", kRed), child("child", kGreen), popup("popup", kBlue);
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(10, 10, 110, 110), nullptr, 0));
    // The child reaches past its parent's right edge.
    ASSERT_TRUE(child.Create(nullptr, u"", WS_VISIBLE, CRect(50, 20, 150, 60), &parent, 1));
    // A popup above covers part of both.
    ASSERT_TRUE(popup.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(80, 40, 200, 150), nullptr, 0));
    screen.RunUntilIdle();
    EXPECT_EQ(g_paints, (std::vector<std::string>{"parent", "child", "popup"}));
    struct Probe {
        const char* name;
        int x, y;
        COLORREF expected;
    };
    const std::vector<Probe> probes = {
        {"parent alone", 20, 20, kRed},
        {"child over parent", 65, 35, kGreen},
        {"child past its parent's edge: not drawn", 115, 35, kBlack},
        {"popup over the child", 85, 45, kBlue},
        {"popup over the parent", 85, 100, kBlue},
        {"popup alone", 150, 120, kBlue},
        {"nothing", 5, 5, kBlack},
    };
    const auto check = [&] {
        for (const auto& p : probes) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(At(p.x, p.y), p.expected);
        }
    };
    check();
    // Repainting the windows below leaves the popup alone.
    g_paints.clear();
    parent.Invalidate();
    screen.RunUntilIdle();
    EXPECT_EQ(g_paints, (std::vector<std::string>{"parent", "child"}));
    check();
}

TEST_F(PaintingTest, APaintReachesOnlyTheInvalidPartAndUpdateWindowPaintsAtOnce) {
    Filled wnd("w", kRed);
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    screen.RunUntilIdle();
    wnd.SetColour(kBlue);
    CRect part(10, 10, 30, 20);
    wnd.InvalidateRect(&part);
    wnd.UpdateWindow();  // no message loop needed
    EXPECT_EQ(At(10, 10), kBlue);
    EXPECT_EQ(At(29, 19), kBlue);
    EXPECT_EQ(At(30, 19), kRed);
    EXPECT_EQ(At(29, 20), kRed);
    EXPECT_EQ(At(9, 10), kRed);
    // Hiding a window repaints what was under it.
    Filled top("top", kGreen);
    ASSERT_TRUE(top.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(50, 50, 80, 80), nullptr, 0));
    screen.RunUntilIdle();
    EXPECT_EQ(At(60, 60), kGreen);
    top.ShowWindow(SW_HIDE);
    screen.RunUntilIdle();
    EXPECT_EQ(At(60, 60), kBlue);
}

// A child painted at once (as a control shown and updated while its parent
// still waits to paint) would be covered by the parent's paint that comes
// later: it paints again after it.
TEST_F(PaintingTest, AChildPaintedBeforeItsParentsPendingPaintIsPaintedAgainAfterIt) {
    Filled parent("parent", kRed), child("child", kGreen);
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(10, 10, 110, 110), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, u"", WS_VISIBLE, CRect(20, 20, 60, 60), &parent, 1));
    screen.RunUntilIdle();
    g_paints.clear();
    parent.Invalidate();
    child.UpdateWindow();
    screen.RunUntilIdle();
    EXPECT_EQ(g_paints, (std::vector<std::string>{"child", "parent", "child"}));
    EXPECT_EQ(At(40, 40), kGreen);
    EXPECT_EQ(At(15, 15), kRed);
}

TEST_F(PaintingTest, WindowContextsDrawOnlyWhereTheWindowShows) {
    Filled below("below", kRed), above("above", kBlue);
    ASSERT_TRUE(below.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(above.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(50, 0, 150, 100), nullptr, 0));
    screen.RunUntilIdle();
    HDC dc = below.GetSafeHwnd() ? ::GetDC(below) : nullptr;
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect({0, 0, 300, 300}, kGreen);
    ::ReleaseDC(below, dc);
    EXPECT_EQ(At(10, 10), kGreen);
    EXPECT_EQ(At(60, 10), kBlue);   // under the window above
    EXPECT_EQ(At(10, 150), kBlack); // outside the window
}

// A view draws in OnDraw on the paint context of its WM_PAINT.
class StripedView : public CView {
    DECLARE_DYNCREATE(StripedView)
public:
    void OnDraw(CDC* dc) override {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, kRed);
        dc->FillSolidRect(CRect(0, 0, client.Width(), 5), kBlue);
    }
};
IMPLEMENT_DYNCREATE(StripedView, CView)

TEST_F(PaintingTest, FramesHoldViewsThatDrawThroughTheFrameworkContexts) {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    auto* frame = static_cast<CFrameWnd*>(RUNTIME_CLASS(CFrameWnd)->CreateObject());
    ASSERT_TRUE(frame->Create(nullptr, u"frame", WS_CHILD | WS_VISIBLE, CFrameWnd::rectDefault, &main));
    CRect frameRect;
    frame->GetClientRect(&frameRect);
    EXPECT_EQ(frameRect, CRect(0, 0, 200, 100));
    std::unique_ptr<CObject> made(RUNTIME_CLASS(StripedView)->CreateObject());
    auto* view = static_cast<StripedView*>(made.get());
    ASSERT_TRUE(view->Create(nullptr, u"view", WS_VISIBLE, CRect(10, 10, 60, 60), frame, 1));
    frame->SetActiveView(view);
    EXPECT_EQ(view->GetParentFrame(), frame);
    screen.RunUntilIdle();
    EXPECT_EQ(At(12, 12), kBlue);
    EXPECT_EQ(At(12, 20), kRed);
    EXPECT_EQ(At(65, 20), RGB(224, 224, 224));  // the frame's own face
    // A client context draws at once, inside the view only.
    CClientDC client(view);
    client.FillSolidRect(CRect(-20, -20, 200, 200), kGreen);
    EXPECT_EQ(At(12, 12), kGreen);
    EXPECT_EQ(At(65, 20), RGB(224, 224, 224));
    CDC* dc = view->GetDC();
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect(CRect(0, 0, 5, 5), kBlack);
    EXPECT_EQ(view->ReleaseDC(dc), 1);
    EXPECT_EQ(view->ReleaseDC(dc), 0);
    EXPECT_EQ(At(12, 12), kBlack);
    view->DestroyWindow();
    delete frame;
}

TEST_F(PaintingTest, AControlDrawsInTheFontItWasGiven) {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
    CStatic label;
    ASSERT_TRUE(label.Create(u"Hg", WS_VISIBLE, CRect(0, 0, 320, 200), &main));
    const auto inkRows = [&] {
        screen.RunUntilIdle();
        int rows = 0;
        for (int y = 0; y < 200; ++y) {
            bool ink = false;
            for (int x = 0; x < 320 && !ink; ++x) ink = GetRValue(At(x, y)) < 128;
            rows += ink;
        }
        return rows;
    };
    const int small = inkRows();
    CFont big;
    ASSERT_TRUE(big.CreatePointFont(480, u"Tahoma"));
    label.SetFont(&big);
    EXPECT_EQ(label.GetFont()->m_hObject, big.m_hObject);
    const int large = inkRows();
    EXPECT_GT(small, 5);
    EXPECT_GT(large, 4 * small);
    label.DestroyWindow();
}

// A static breaks its text at line breaks, as DrawText does (a message box's
// text is such a static): the whole text looks exactly as statics of its
// lines, one under the other a line height apart, each placed by the
// alignment; and where it writes its caption holds every line.
TEST_F(PaintingTest, AStaticShowsEachLineOfItsTextOnALineOfItsOwn) {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
    const auto captionBox = [](const CWnd& control) {
        RECT box{};
        EXPECT_TRUE(::SendMessage(control.m_hWnd, WM_GETCAPTIONRECT, 0, reinterpret_cast<LPARAM>(&box)));
        return box;
    };
    const auto pixels = [&] {
        screen.RunUntilIdle();
        std::vector<COLORREF> all;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) all.push_back(At(x, y));
        return all;
    };
    const std::u16string text = u"Couldn't create bitmap\r\nShutting down...\nTry again.\rOK";
    const std::vector<std::u16string> lines = {u"Couldn't create bitmap", u"Shutting down...", u"Try again.", u"OK"};
    struct Case {
        const char* name;
        DWORD style;
    } cases[] = {{"left", SS_LEFT}, {"centred", SS_CENTER}, {"right", SS_RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStatic whole;
        ASSERT_TRUE(whole.Create(text.c_str(), WS_VISIBLE | c.style, CRect(0, 0, 320, 200), &main));
        const std::vector<COLORREF> shown = pixels();
        const RECT box = captionBox(whole);
        whole.DestroyWindow();

        // The lines as statics of their own, each one line high but the last.
        CStatic probe;
        ASSERT_TRUE(probe.Create(u"Hg", WS_VISIBLE | c.style, CRect(0, 0, 320, 200), &main));
        const RECT line = captionBox(probe);
        const int lineHeight = line.bottom - line.top;
        ASSERT_GT(lineHeight, 0);
        probe.DestroyWindow();
        std::vector<std::unique_ptr<CStatic>> parts;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int top = int(i) * lineHeight;
            const int bottom = i + 1 < lines.size() ? top + lineHeight : 200;
            parts.push_back(std::make_unique<CStatic>());
            ASSERT_TRUE(
                parts.back()->Create(lines[i].c_str(), WS_VISIBLE | c.style, CRect(0, top, 320, bottom), &main));
        }
        EXPECT_EQ(box.bottom - box.top, int(lines.size()) * lineHeight);
        const std::vector<COLORREF> stacked = pixels();
        int different = 0, ink = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            different += shown[i] != stacked[i];
            ink += GetRValue(shown[i]) < 128;
        }
        EXPECT_EQ(different, 0);
        EXPECT_GT(ink, 50);
        for (auto& part : parts) part->DestroyWindow();
    }
}

// What the text of a message box shows, read on a timer while the box is
// up: where its static writes the text, and which rows of that place have
// ink.
class BoxTextReader : public CWnd {
public:
    static constexpr UINT_PTR kReadTimer = 1;
    static constexpr int kBoxTextId = 0xFFFF;

    explicit BoxTextReader(display::HeadlessScreen& screen) : screen_(screen) {}
    afx_msg void OnTimer(UINT_PTR) {
        KillTimer(kReadTimer);
        const HWND text = app::FindControl(nullptr, kBoxTextId);
        const auto client = app::ScreenRect(text);
        if (!client || !::SendMessage(text, WM_GETCAPTIONRECT, 0, reinterpret_cast<LPARAM>(&caption))) return;
        for (int y = client->top + caption.top; y < client->top + caption.bottom; ++y) {
            bool ink = false;
            for (int x = client->left + caption.left; x < client->left + caption.right && !ink; ++x)
                ink = GetRValue(screen_.Surface().PixelAt(x, y)) < 128;
            inkRows.push_back(ink);
        }
    }
    DECLARE_MESSAGE_MAP()

    RECT caption{};
    std::vector<bool> inkRows;  // from the caption's top

private:
    display::HeadlessScreen& screen_;
};

BEGIN_MESSAGE_MAP(BoxTextReader, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// A message box writes each line of its text on a line of its own, as the
// diagnostics' "Couldn't create bitmap" box has it: its text takes as many
// line heights as it has lines, with ink in each.
TEST(MessageBoxLook, EachLineOfTheTextIsWrittenOnALineOfItsOwn) {
    testsupport::DeviceRootFolder root;
    display::HeadlessScreen screen;
    const auto read = [&](const char16_t* text) {
        BoxTextReader reader(screen);
        EXPECT_TRUE(reader.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        reader.SetTimer(BoxTextReader::kReadTimer, 10, nullptr);
        screen.Attach({display::steps::WaitMs(100), display::steps::TapOn(IDOK)}, {}, false);
        EXPECT_EQ(AfxMessageBox(text), IDOK);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        reader.DestroyWindow();
        return std::pair(reader.caption.bottom - reader.caption.top, reader.inkRows);
    };
    const int lineHeight = read(u"Couldn't create bitmap").first;
    ASSERT_GT(lineHeight, 0);
    const auto [height, inkRows] = read(u"Couldn't create bitmap\r\nShutting down...\r\nTry again.");
    ASSERT_EQ(height, 3 * lineHeight);
    ASSERT_EQ(int(inkRows.size()), height);
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const auto from = inkRows.begin() + line * lineHeight;
        EXPECT_NE(std::find(from, from + lineHeight, true), from + lineHeight);
    }
}

// The fixture dialog on the full-size screen, by rule: face, borders and
// fields where the template puts them, marks where controls are set, and a
// message box drawn over it.
TEST(FixtureDialogLook, ControlsDrawWhereTheTemplatePutsThemAndTheScreenshotHoldsTheScreen) {
    testsupport::DeviceRootFolder root;
    display::HeadlessScreen screen;
    fixture::InstallFixtureModule();
    fixture::FixtureDialog dialog;
    ASSERT_TRUE(dialog.Create(fixture::kDialog));
    dialog.CheckDlgButton(fixture::kRemember, BST_CHECKED);
    screen.RunUntilIdle();
    const auto rect = [](int id) { return *app::ScreenRect(app::FindControl(nullptr, id)); };
    const RECT whole = *app::ScreenRect(dialog);
    const RECT name = rect(fixture::kName);
    const RECT remember = rect(fixture::kRemember);
    const RECT small = rect(fixture::kSmall);
    const RECT ok = rect(IDOK);
    const int boxTop = (remember.top + remember.bottom - 13) / 2;
    const int smallTop = (small.top + small.bottom - 13) / 2;
    auto& surface = screen.Surface();
    struct Probe {
        const char* name;
        int x, y;
        COLORREF expected;
    };
    const std::vector<Probe> probes = {
        {"outside the dialog", whole.left - 1, whole.top, kBlack},
        {"dialog face", whole.left + 1, whole.top + 1, kFace},
        {"edit border", name.left, (name.top + name.bottom) / 2, kBorder},
        {"edit field", name.left + 2, name.top + 2, kWhite},
        {"edit's last column", name.right - 1, name.top + 2, kBorder},
        {"right of the edit", name.right, name.top + 2, kFace},
        {"check box frame", remember.left, boxTop + 6, kBorder},
        {"check mark", remember.left + 6, boxTop + 6, kBlack},
        {"check box field around the mark", remember.left + 2, boxTop + 6, kWhite},
        {"checked radio's dot", small.left + 6, smallTop + 6, kBlack},
        {"default button's double frame", ok.left + 1, (ok.top + ok.bottom) / 2, kBorder},
        {"button face", ok.left + 3, ok.top + 3, kFace},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(surface.PixelAt(p.x, p.y), p.expected);
    }
    // The name's text draws dark pixels inside its field only.
    dialog.SetDlgItemText(fixture::kName, u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    screen.RunUntilIdle();
    int ink = 0;
    for (int y = name.top + 1; y < name.bottom - 1; ++y)
        for (int x = name.left + 1; x < name.right - 1; ++x) ink += GetRValue(surface.PixelAt(x, y)) < 128;
    EXPECT_GT(ink, 50);
    // The text stops inside the field: the frame and what lies beyond stay.
    for (int y = name.top; y < name.bottom; ++y) {
        EXPECT_EQ(surface.PixelAt(name.right - 1, y), kBorder) << y;
        EXPECT_EQ(surface.PixelAt(name.right, y), kFace) << y;
    }

    // The screenshot holds exactly the screen's pixels.
    testsupport::TempFolder folder;
    ASSERT_TRUE(screen.Shot(folder / "fixture.png"));
    cairo_surface_t* png = cairo_image_surface_create_from_png((folder / "fixture.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png), surface.Width());
    ASSERT_EQ(cairo_image_surface_get_height(png), surface.Height());
    const auto* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    int different = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
            const COLORREF colour = RGB(BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel));
            different += colour != surface.PixelAt(x, y);
        }
    cairo_surface_destroy(png);
    EXPECT_EQ(different, 0);
    if (const char* keep = std::getenv("KEEP_SHOT")) screen.Shot(keep);
    dialog.DestroyWindow();
}

}  // namespace
