// A data source's settings between the label model's selected object and
// the popups that edit them.
#include "oveditor/c_data_source_data.h"

#include "oveditor/get_editor_vinterface.h"
#include "renderbase/vinterface.h"

namespace {

// The text properties' "selected object" addressing.
constexpr int kSelectedObject = 2;

}  // namespace

// A model_ that has been set comes first; otherwise the editor's model is looked up again on each
// call. Either way the result can be null, so callers test it.
VInterface* CDataSourceData::Model() const { return model_ ? model_ : GetEditorVInterface(); }

void CDataSourceData::DataSourceType(DataSource_t type) {
    // The text is worked out while type_ still names the old source, so switching from a serial
    // sequence to constant text keeps the sequence's text for label 0. After the assignment
    // TextForLabel would merely hand back m_sText.
    if (type == kConstantText) m_sText = TextForLabel(0);
    type_ = type;
}

bool CDataSourceData::ReadSelectedObject() {
    VInterface* model = Model();
    // With no object or several selected, the members keep their values.
    if (!model || model->GetSelectionCount() != 1) return false;
    int kind = 0;
    model->GetSelectedDataSource(kind);
    type_ = static_cast<DataSource_t>(kind);
    switch (type_) {
        case kConstantText: m_sText = model->GetVInterfaceTextProperties()->GetText(kSelectedObject, nullptr); break;
        case kSerialSequence:
            model->GetSelectedSequence(m_sStartValue, m_nNumberOfLabels, m_nChangeBy, m_nEndType, m_sTextBefore,
                                       m_sTextAfter);
            break;
        case kDateTime: {
            int unused = 0;
            model->GetSelectedDateTime(m_sDateTimeFormat, unused);
            break;
        }
    }
    return true;
}

bool CDataSourceData::UpdateSelectedObject() {
    VInterface* model = Model();
    if (!model || model->GetSelectionCount() != 1) return false;
    // Only the settings of the current type follow; members left over from another type stay in
    // this object and are not written.
    model->SetSelectedDataSource(type_);
    switch (type_) {
        case kConstantText: model->GetVInterfaceTextProperties()->SetText(kSelectedObject, nullptr, m_sText); break;
        case kSerialSequence:
            model->SetSelectedSequence(m_sStartValue, m_nNumberOfLabels, m_nChangeBy, m_nEndType, m_sTextBefore,
                                       m_sTextAfter, TextForLabel(0));
            break;
        case kDateTime: model->SetSelectedDateTime(m_sDateTimeFormat, 1); break;
    }
    return true;
}

// Only a serial sequence looks at label. Without a model the sequence and the date give an empty
// string, while constant text needs no model.
CString CDataSourceData::TextForLabel(int label) {
    switch (type_) {
        case kConstantText: return m_sText;
        case kSerialSequence: {
            VInterface* model = Model();
            return model ? model->GetSequenceTextForLabel(label, m_sStartValue, m_nNumberOfLabels, m_nChangeBy,
                                                          m_nEndType, m_sTextBefore, m_sTextAfter)
                         : CString();
        }
        case kDateTime: {
            VInterface* model = Model();
            return model ? model->GetDateTimeText(m_sDateTimeFormat) : CString();
        }
    }
    // Reached when type_ is none of the three cases.
    return CString();
}
