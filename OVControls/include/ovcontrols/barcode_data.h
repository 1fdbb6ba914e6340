#pragma once
// CBarcodeData: the settings of one barcode between the editor's barcode
// panel and popups and the label model: read from the one selected barcode
// (or from the barcode defaults when no single barcode is selected), edited,
// and written back, keeping the defaults in step with the last barcode
// edited. A plain value of the caller.
#include "app/cstring.h"

class CBarcodeData {
public:
    // The label model's barcode object type.
    static constexpr int kBarcodeObjectType = 118;

    CBarcodeData() = default;
    ~CBarcodeData() = default;

    const CString& Text() const { return m_sText; }
    void Text(const CString& text) { m_sText = text; }
    const CString& Symbology() const { return m_sSymbology; }
    void Symbology(const CString& name) { m_sSymbology = name; }
    float BarHeight() const { return m_fBarHeight; }
    void BarHeight(float height) { m_fBarHeight = height; }
    // Width of the narrowest element; the defaults keep a step index,
    // value = (index + 1) x 10.
    int XDimension() const { return m_nXDimension; }
    void XDimension(int value) { m_nXDimension = value; }
    // Wide-to-narrow ratio: 2.0, 2.5 or 3.0.
    float Ratio() const { return m_fRatio; }
    void Ratio(float ratio) { m_fRatio = ratio; }
    int HumanReadableType() const { return m_nHumanReadableType; }
    void HumanReadableType(int type) { m_nHumanReadableType = type; }
    int CheckCharON() const { return m_nCheckChar; }
    void CheckCharON(int on) { m_nCheckChar = on; }
    int HRCheckCharON() const { return m_nHRCheckChar; }
    void HRCheckCharON(int on) { m_nHRCheckChar = on; }
    int HRStartStopCharON() const { return m_nHRStartStopChar; }
    void HRStartStopCharON(int on) { m_nHRStartStopChar = on; }
    // A further setting of the selected object, carried through unchanged.
    int ObjectOption() const { return m_nObjectOption; }
    void ObjectOption(int option) { m_nObjectOption = option; }
    int AutoSizeON() const { return m_nAutoSize; }
    void AutoSizeON(int on) { m_nAutoSize = on; }
    int SymbologyID() const { return m_nSymbologyId; }
    void SymbologyID(int id) { m_nSymbologyId = id; }
    // A further option of the defaults: 1 when read from a selected object,
    // cleared for two-dimensional symbologies.
    int OptionFlag() const { return m_nOptionFlag; }
    void OptionFlag(int flag) { m_nOptionFlag = flag; }

    // From the one selected barcode (true), else from the defaults (false).
    bool ReadSelectedObject();
    // To the one selected barcode, made valid first (true); else to the
    // defaults only (false). `mode` goes to the label model. Either way the
    // record becomes the stored defaults.
    bool UpdateSelectedObject(int mode);
    void ReadPreferenceData();
    // True when a default changed.
    bool UpdatePreferenceData();
    // The record as the defaults, in the label model and in its preferences
    // file: the next barcode starts with them, also after a restart. The
    // file is written only when a default changed.
    void StorePreferenceData();

    // 0 for 2.0, 1 for 2.5 (within 0.001), else 2; and back (3.0 for any
    // other index).
    int IntRatio() const;
    void IntRatio(int index);
    // The label model's name of the symbology.
    static CString IDToSymbology(int id);
    bool Is2DSymbology() const;
    // Clears the options the symbology does not have.
    void GuaranteeValidSettings();

private:
    CString m_sText;
    CString m_sSymbology;
    float m_fBarHeight = 0.0f;
    int m_nXDimension = 0;
    float m_fRatio = 0.0f;
    int m_nHumanReadableType = 0;
    int m_nCheckChar = 0;
    int m_nHRCheckChar = 0;
    int m_nHRStartStopChar = 0;
    int m_nObjectOption = 0;
    int m_nAutoSize = 0;
    int m_nSymbologyId = 0;
    int m_nOptionFlag = 0;
};
