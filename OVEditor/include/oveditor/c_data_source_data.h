#pragma once
// CDataSourceData: the settings of one data source of a text or barcode
// object (a constant text, a serial sequence or the date and time), read
// from the label model's selected object, written back to it, and the text
// that a given label of a print run shows.
#include "app/cstring.h"

class VInterface;

class CDataSourceData {
public:
    enum DataSource_t { kConstantText = 0, kSerialSequence = 1, kDateTime = 2 };

    CDataSourceData() = default;
    explicit CDataSourceData(DataSource_t type) : type_(type) {}
    CDataSourceData(const CDataSourceData&) = default;
    CDataSourceData& operator=(const CDataSourceData&) = default;
    virtual ~CDataSourceData() = default;

    DataSource_t DataSourceType() const { return type_; }
    // Switching to a constant text keeps what label 0 showed as its text.
    void DataSourceType(DataSource_t type);

    // False (nothing read or written) unless exactly one object is selected.
    virtual bool ReadSelectedObject();
    virtual bool UpdateSelectedObject();
    virtual CString TextForLabel(int label);
    virtual bool ReadPreferenceData() { return true; }

    // The label model worked on: the running editor's unless one is given.
    void Model(VInterface* model) { model_ = model; }

    CString m_sText;
    CString m_sStartValue;
    CString m_sTextBefore;
    CString m_sTextAfter;
    int m_nNumberOfLabels = 0;
    int m_nChangeBy = 0;
    int m_nEndType = 0;
    CString m_sDateTimeFormat;

private:
    VInterface* Model() const;

    DataSource_t type_ = kConstantText;
    VInterface* model_ = nullptr;
};
