#pragma once
// The text panel: shown while a text object is selected, it switches bold,
// italic and underline, steps the text size, selects all characters, and
// keeps an editable text open for typing. Its static operations are the
// editor's way to create a text object and add characters to the selected
// one.
#include "app/crect.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/ov_nav_panel.h"

class VDrawRichText;
class VInterface;

class PanelText : public OVNavPanel {
    DECLARE_DYNAMIC(PanelText)
public:
    static constexpr UINT kTemplateId = 7000;
    static constexpr int kFontId = 7000;
    static constexpr int kBoldId = 7004;
    static constexpr int kItalicId = 7005;
    static constexpr int kUnderlineId = 7006;
    static constexpr int kSizeCaptionId = 7007;
    static constexpr int kReduceId = 7008;
    static constexpr int kEnlargeId = 7009;
    static constexpr int kSpecialCharactersId = 7012;
    static constexpr int kSelectAllId = 7003;
    static constexpr int kEditDateTimeId = 7010;
    static constexpr int kEditSerialId = 7011;
    static constexpr int kSizeId = 7243;
    static constexpr int kUnitId = 7244;
    static constexpr int kColourId = 7286;
    static constexpr int kTextType = 117;

    PanelText(UINT dialogId, CEDialog* parent, int placeholderId);

    // A new text object in `rect` (the default square when empty), sized for
    // the rectangle's height, selected when `select`; an empty text shows its
    // box. It then goes where a new object goes, as large as the room there
    // holds; where no room holds a text of the least size, the person is told
    // and there is none (null). A prompt (`Placing::kAsMade`) is no label
    // content: it stays in its rectangle whatever lies there.
    enum class Placing { kFitted, kAsMade };
    static VDrawRichText* CreateNewTextObject(const CString& text, const CRect& rect, bool select,
                                              Placing placing = Placing::kFitted);
    // The room the selected text grows into as it is typed on a label of
    // fixed length: the printable area less the objects about the place
    // where the text starts. Empty where the label's length follows its
    // objects or no text is selected.
    static CRect TypingRoom();
    static void AppendToSelectedTextObject(const CString& text);
    // Sends the characters to the label view, which inserts them at the
    // caret of the open text.
    static void InsertToSelectedTextObject(const CString& text);
    static bool TextIsHighlighted();
    // Neither a date/time nor a serial text.
    static bool ObjectIsEditable();

    BOOL OnInitDialog() override;
    void OnSetActive() override;
    void OnKillActive() override;
    void UpdateControls(bool unused) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void SetTextFontAttribute(CEThreeStateButton* button);
    void DoTextColour();
    static void ClearSelectAllPreference();

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    OVThreeStateButton font_;
    OVThreeStateCheckboxButton bold_, italic_, underline_;
    OVStatic sizeCaption_;
    OVThreeStateButton reduce_, enlarge_, specialCharacters_;
    OVThreeStateCheckboxButton selectAll_;
    OVThreeStateButton editDateTime_, editSerial_;
    OVStatic size_;
    OVStaticTextUnit unit_;
    OVThreeStateButton colour_;
    // Set while the panel is inactive or handling a click: refreshes wait.
    bool inactive_ = true;
};
