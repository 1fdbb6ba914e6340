/*
 * Reads and writes typed settings of an ini file through a document held in memory. The getters
 * take the raw text from Raw, parse it and return FALSE with the caller's value untouched when the
 * key is absent or its text is malformed; the setters turn a value into text and hand it to
 * SetRaw. Changes reach the disk only through SaveFile. The current section governs reads and
 * writes alike, but when it is empty a read searches the whole document while a write goes to the
 * unnamed section.
 */
#include "hostlayer/cini_file.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/device_root.h"

namespace hostlayer {

std::filesystem::path HostFileOf(const CString& path) {
    try {
        // A path that cannot be mapped becomes an empty one, which callers test for instead of
        // catching.
        return platform::ToHostPath(app::ToUtf8(path.Str()));
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace hostlayer

namespace {

std::string Utf8(const CString& text) { return app::ToUtf8(text.Str()); }

// Integers separated by commas, each from `least` to `most`: a number past
// its range is refused, never wrapped or cut into it.
bool ReadNumbers(const std::string& text, long* out, int count, long least, long most) {
    const char* at = text.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        // strtol sets errno on overflow but does not reset it, so a stale ERANGE would refuse a
        // good number.
        errno = 0;
        // Base 0 accepts "0x1F" as hexadecimal and reads a leading zero as octal, so "010" is 8.
        // Numbers already stored stay in out after a failure, which is why callers parse into
        // locals.
        out[i] = std::strtol(at, &end, 0);
        if (end == at || errno == ERANGE || out[i] < least || out[i] > most) return false;
        at = end;
        while (*at == ' ') ++at;
        if (i + 1 < count) {
            if (*at != ',') return false;
            ++at;
        }
    }
    // Text left over refuses the whole list: "1,2,3" read with a count of 1 stops at the first
    // comma and fails.
    return *at == '\0';
}

// A finite number that fits a float.
bool ReadFloat(const std::string& text, float& value) {
    // For an empty string strtof returns 0 with end at the terminator, which the test below would
    // accept.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float number = std::strtof(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(number)) return false;
    value = number;
    return true;
}

}  // namespace

CIniFile::CIniFile(const CString& path, bool load) : path_(path) {
    if (load) LoadIniFile(path);
}

BOOL CIniFile::LoadIniFile(const CString& path) {
    // The path is kept even when loading fails, so a later SaveFile without a path writes there.
    path_ = path;
    const auto file = hostlayer::HostFileOf(path);
    if (file.empty()) {
        document_.Clear();
        return FALSE;
    }
    return document_.Load(file) ? TRUE : FALSE;
}

void CIniFile::Clear() { document_.Clear(); }

BOOL CIniFile::SaveFile() { return SaveFile(path_); }

BOOL CIniFile::SaveFile(const CString& path) {
    const auto file = hostlayer::HostFileOf(path);
    return !file.empty() && document_.Save(file) ? TRUE : FALSE;
}

int CIniFile::GetSectionNames(CStringArray& names) const {
    names.RemoveAll();
    for (const auto& name : document_.SectionNames()) names.Add(app::FromUtf8(name));
    return static_cast<int>(names.GetSize());
}

std::optional<std::string> CIniFile::Raw(const CString& key) const {
    // Without a current section the first entry of that name in any section answers.
    if (section_.IsEmpty()) return document_.Get(std::nullopt, Utf8(key));
    return document_.Get(Utf8(section_), Utf8(key));
}

void CIniFile::SetRaw(const CString& key, const std::string& value) { document_.Set(Utf8(section_), Utf8(key), value); }

CString CIniFile::GetStringValue(const CString& key) const {
    CString value;
    GetStringValue(key, value);
    return value;
}

BOOL CIniFile::GetStringValue(const CString& key, CString& value) const {
    const auto raw = Raw(key);
    if (!raw) return FALSE;
    value = app::FromUtf8(*raw);
    return TRUE;
}

BOOL CIniFile::GetIntValue(const CString& key, int& value) const {
    const auto raw = Raw(key);
    long number = 0;
    if (!raw || !ReadNumbers(*raw, &number, 1, INT_MIN, INT_MAX)) return FALSE;
    value = static_cast<int>(number);
    return TRUE;
}

BOOL CIniFile::GetColorValue(const CString& key, COLORREF& value) const {
    const auto raw = Raw(key);
    if (!raw) return FALSE;
    long rgb[3];
    if (ReadNumbers(*raw, rgb, 3, 0, 255)) {
        value = RGB(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2]));
        return TRUE;
    }
    // A single number is the packed form with red in the low byte: "0x0000FF" fails above for want
    // of a comma and is pure red here.
    if (!ReadNumbers(*raw, rgb, 1, 0, 0xFFFFFFFFL)) return FALSE;
    value = static_cast<COLORREF>(rgb[0]);
    return TRUE;
}

BOOL CIniFile::GetPointValue(const CString& key, CPoint& value) const {
    const auto raw = Raw(key);
    long xy[2];
    if (!raw || !ReadNumbers(*raw, xy, 2, INT_MIN, INT_MAX)) return FALSE;
    value = CPoint(static_cast<int>(xy[0]), static_cast<int>(xy[1]));
    return TRUE;
}

BOOL CIniFile::GetFloatValue(const CString& key, float& value) const {
    const auto raw = Raw(key);
    return raw && ReadFloat(*raw, value) ? TRUE : FALSE;
}

BOOL CIniFile::HasKey(const CString& key) const { return Raw(key).has_value(); }

void CIniFile::SetStringValue(const CString& key, const CString& value) { SetRaw(key, Utf8(value)); }
void CIniFile::SetIntValue(const CString& key, int value) { SetRaw(key, std::to_string(value)); }

void CIniFile::SetColorValue(const CString& key, COLORREF value) {
    SetRaw(key, std::to_string(GetRValue(value)) + "," + std::to_string(GetGValue(value)) + "," +
                    std::to_string(GetBValue(value)));
}

void CIniFile::SetPointValue(const CString& key, const CPoint& value) {
    SetRaw(key, std::to_string(value.x) + "," + std::to_string(value.y));
}

// The text is replaced only when it does not already read back as the same float: 2.5 set over
// "2.5" changes nothing, while a new key gets "2.500000".
void CIniFile::SetFloatValue(const CString& key, float value) {
    // A number written as the person wrote it ("2.5") stays so.
    const auto raw = document_.Get(Utf8(section_), Utf8(key));
    float now = 0;
    if (raw && ReadFloat(*raw, now) && now == value) return;
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    SetRaw(key, text);
}

BOOL CIniFile::DeleteKey(const CString& key) { return document_.Remove(Utf8(section_), Utf8(key)) ? TRUE : FALSE; }

BOOL CIniFile::FindInValueNoCase(const CString& needle, const CString& value) {
    CString n = needle, v = value;
    n.MakeLower();
    v.MakeLower();
    return v.Find(n) >= 0 ? TRUE : FALSE;
}
