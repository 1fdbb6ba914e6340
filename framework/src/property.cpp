/*
 * Holds typed values that can be set from text and that tell their subscribers when they change.
 * Text goes through the parsers at the top; SetText then passes the result to the setter, which
 * notifies only if the value differs, while LoadText stores it without notifying. Strings and
 * colors are guarded by a lock, numbers and flags by atomic exchange, and callbacks run after the
 * value is stored and its lock released. The make functions put every property under a shared
 * pointer, which notification depends on, and the read helpers at the end fall back to a default
 * once a property is gone.
 */
#include "framework/property.h"

#include <mutex>

namespace {

constexpr char kInvalidNumber[] = "invalid stoul argument";
constexpr char kOutOfRange[] = "stoul argument out of range";

// Written out so that the result does not depend on the current locale.
bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

// Reads optional white space, an optional sign and then digits, and ignores whatever follows them:
// " 12abc" gives 12. On failure value keeps what it held, and error, which may be null, gets the
// message.
bool ParseUnsignedText(std::string_view text, std::uint32_t& value, std::string* error) {
    std::size_t at = 0;
    while (at < text.size() && IsCSpace(text[at])) ++at;
    bool negative = false;
    // The sign is compared and stepped over in one go, so at then stands on the first digit.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const std::size_t digitsStart = at;
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + std::uint64_t(text[at] - '0');
        // Once past 4294967295 the number is pinned at 4294967296. One more digit makes at most
        // 42949672969, far within 64 bits and still over the limit, so the loop can run on to the
        // end of the digits.
        if (magnitude > 0xFFFFFFFFu) {
            tooLarge = true;
            magnitude = 0xFFFFFFFFu + std::uint64_t(1);  // keep it from overflowing over long texts
        }
    }
    // No digit was consumed, as with "abc" or a sign standing alone.
    if (at == digitsStart) {
        if (error) *error = kInvalidNumber;
        return false;
    }
    if (tooLarge) {
        if (error) *error = kOutOfRange;
        return false;
    }
    // A minus sign wraps around modulo 2^32 and is no error: "-1" gives 4294967295 and
    // "-4294967295" gives 1.
    value = negative ? std::uint32_t(0u - std::uint32_t(magnitude)) : std::uint32_t(magnitude);
    return true;
}

// Only the word false, in any mix of upper and lower case, gives false. Everything else is true,
// including "0", "no" and " false" with a space before it.
bool ParseBoolText(std::string_view text) {
    static constexpr std::string_view kFalse = "false";
    // Equal lengths also keep the index into kFalse within range in the loop.
    if (text.size() != kFalse.size()) return true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lower(text[i]) != kFalse[i]) return true;
    }
    return false;
}

// ---------------------------------------------------------------- Property

Property::Property(std::string identifier, std::string name, std::string groupIdentifier, std::string groupName)
    : identifier_(std::move(identifier)),
      name_(std::move(name)),
      groupIdentifier_(std::move(groupIdentifier)),
      groupName_(std::move(groupName)) {}

// Builds a new list and swaps it in, never changing the published one, because NotifySubscribers
// may be walking the old list without the lock. The same callback added twice is called twice.
void Property::Subscribe(PropertyCallback callback) {
    KorvelLock hold(subscribersLock_);
    auto grown = std::make_shared<std::vector<PropertyCallback>>();
    grown->reserve(subscribers_ ? subscribers_->size() + 1 : 10);
    if (subscribers_) *grown = *subscribers_;
    grown->push_back(std::move(callback));
    subscribers_ = std::move(grown);
}

// Takes a snapshot of the list under the lock and calls the callbacks outside it. A callback may
// therefore subscribe another one, which is first called at the next notification. The callbacks
// run one after the other on the thread that made the change.
void Property::NotifySubscribers() {
    std::shared_ptr<const std::vector<PropertyCallback>> subscribers;
    {
        KorvelLock hold(subscribersLock_);
        subscribers = subscribers_;
    }
    if (!subscribers) return;
    // A property that is being made or destroyed has no owner to hand out.
    const std::shared_ptr<Property> self = weak_from_this().lock();
    if (!self) return;
    // The shared pointer in self keeps the property alive until the last callback has returned.
    for (const PropertyCallback& callback : *subscribers) callback(self);
}

// ---------------------------------------------------------------- UIntProperty

UIntProperty::UIntProperty(std::uint32_t value, std::string identifier, std::string name,
                           std::string groupIdentifier, std::string groupName)
    : Property(std::move(identifier), std::move(name), std::move(groupIdentifier), std::move(groupName)),
      value_(value) {}

std::string UIntProperty::GetText() const { return std::to_string(value_.load()); }

// A text that cannot be parsed leaves the value as it was and notifies nobody.
bool UIntProperty::SetText(std::string_view text, std::string* error) {
    std::uint32_t parsed = 0;
    if (!ParseUnsignedText(text, parsed, error)) return false;
    SetValue(parsed);
    return true;
}

// Stores directly instead of through SetValue, so that loading a value does not look like a change
// to subscribers.
bool UIntProperty::LoadText(std::string_view text, std::string* error) {
    std::uint32_t parsed = 0;
    if (!ParseUnsignedText(text, parsed, error)) return false;
    value_.store(parsed);
    return true;
}

void UIntProperty::SetValue(std::uint32_t value) {
    // Exchange stores and returns the earlier value in one step. When two threads set the same new
    // value at once, only one of them sees a difference and notifies.
    if (value_.exchange(value) != value) NotifySubscribers();
}

// ---------------------------------------------------------------- BoolProperty

BoolProperty::BoolProperty(bool value, std::string identifier, std::string name, std::string groupIdentifier,
                           std::string groupName)
    : Property(std::move(identifier), std::move(name), std::move(groupIdentifier), std::move(groupName)),
      value_(value) {}

// ParseBoolText ignores letter case, so this text can be read back by SetText and LoadText.
std::string BoolProperty::GetText() const { return GetValue() ? "True" : "False"; }

// Cannot fail, as ParseBoolText finds a value for every text; the error argument is left
// untouched.
bool BoolProperty::SetText(std::string_view text, std::string*) {
    SetValue(ParseBoolText(text));
    return true;
}

bool BoolProperty::LoadText(std::string_view text, std::string*) {
    StoreValue(ParseBoolText(text));
    return true;
}

void BoolProperty::SetValue(bool value) {
    if (value_.exchange(value) != value) NotifySubscribers();
}

// Works as a trigger and not as a stored flag: false is ignored, and every true notifies, even
// when the call before was also true.
void ActionProperty::SetValue(bool value) {
    if (!value) return;
    // Reset before the callbacks run, so that a failure one of them reports is not wiped out
    // afterwards.
    SetFailed(false);
    NotifySubscribers();
}

// ---------------------------------------------------------------- StringProperty

StringProperty::StringProperty(std::string value, std::string identifier, std::string name,
                               std::string groupIdentifier, std::string groupName)
    : Property(std::move(identifier), std::move(name), std::move(groupIdentifier), std::move(groupName)),
      value_(std::move(value)) {}

bool StringProperty::SetText(std::string_view text, std::string*) {
    SetValue(std::string(text));
    return true;
}

// Replaces the value under the lock without telling the subscribers, unlike SetText.
bool StringProperty::LoadText(std::string_view text, std::string*) {
    KorvelLock hold(valueLock_);
    value_.assign(text);
    return true;
}

void StringProperty::SetValue(std::string value) {
    {
        // Comparison and replacement share one hold of the lock, so no other writer gets in
        // between. The block ends before the notification to keep the lock from being held during
        // callbacks.
        KorvelLock hold(valueLock_);
        if (value_ == value) return;
        value_ = std::move(value);
    }
    NotifySubscribers();
}

// Returns a copy made under the lock; a reference could be read while another thread replaces the
// string.
std::string StringProperty::GetValue() const {
    KorvelLock hold(valueLock_);
    return value_;
}

// ---------------------------------------------------------------- ColorProperty

namespace {

// Red lies in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the narrowing casts drop
// everything above. 16711935 is 0xFF00FF and gives red 255, green 0, blue 255.
ColorValue ColorFromNumber(std::uint32_t number) {
    return {std::uint8_t(number >> 16), std::uint8_t(number >> 8), std::uint8_t(number)};
}

}  // namespace

ColorProperty::ColorProperty(ColorValue value, std::string identifier, std::string name, std::string groupIdentifier,
                             std::string groupName)
    : Property(std::move(identifier), std::move(name), std::move(groupIdentifier), std::move(groupName)),
      value_(value) {}

// A description for reading, with blue before green. SetText cannot take it back, since it starts
// with a letter; GetValueText gives the form that it can.
std::string ColorProperty::GetText() const {
    const ColorValue c = GetColor();
    return "Red: " + std::to_string(c.red) + " Blue: " + std::to_string(c.blue) + " Green: " + std::to_string(c.green);
}

std::string ColorProperty::GetValueText() const {
    const ColorValue c = GetColor();
    // The inverse of ColorFromNumber: red 1, green 2, blue 3 give 65536 + 512 + 3 = 66051.
    return std::to_string(std::uint32_t(c.red) * 65536 + std::uint32_t(c.green) * 256 + c.blue);
}

bool ColorProperty::SetText(std::string_view text, std::string* error) {
    std::uint32_t parsed = 0;
    if (!ParseUnsignedText(text, parsed, error)) return false;
    // Numbers above 16777215 are accepted, but their top eight bits are lost: 16777216 sets black.
    const ColorValue c = ColorFromNumber(parsed);
    SetColor(c.red, c.green, c.blue);
    return true;
}

bool ColorProperty::LoadText(std::string_view text, std::string* error) {
    std::uint32_t parsed = 0;
    if (!ParseUnsignedText(text, parsed, error)) return false;
    // Parsing is done before the lock is taken, so a bad text never touches the color.
    KorvelLock hold(valueLock_);
    value_ = ColorFromNumber(parsed);
    return true;
}

void ColorProperty::SetColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const ColorValue next{red, green, blue};
    {
        // All three parts are compared and replaced together, so a reader never gets a mix of two
        // colors.
        KorvelLock hold(valueLock_);
        if (value_ == next) return;
        value_ = next;
    }
    NotifySubscribers();
}

ColorValue ColorProperty::GetColor() const {
    KorvelLock hold(valueLock_);
    return value_;
}

// ---------------------------------------------------------------- make functions

std::shared_ptr<UIntProperty> MakeUIntProperty(std::uint32_t value, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName) {
    // Shared ownership is required: NotifySubscribers returns without calling anyone for a
    // property that no shared pointer owns.
    return std::make_shared<UIntProperty>(value, std::move(identifier), std::move(name), std::move(groupIdentifier),
                                          std::move(groupName));
}

// Returns null when the text holds no number or one that is too large, so callers must check the
// result.
std::shared_ptr<UIntProperty> MakeUIntProperty(std::string_view valueText, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName,
                                               std::string* error) {
    std::uint32_t value = 0;
    if (!ParseUnsignedText(valueText, value, error)) return nullptr;
    return MakeUIntProperty(value, std::move(identifier), std::move(name), std::move(groupIdentifier),
                            std::move(groupName));
}

std::shared_ptr<BoolProperty> MakeBoolProperty(bool value, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName) {
    return std::make_shared<BoolProperty>(value, std::move(identifier), std::move(name), std::move(groupIdentifier),
                                          std::move(groupName));
}

std::shared_ptr<BoolProperty> MakeBoolProperty(std::string_view valueText, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName) {
    return MakeBoolProperty(ParseBoolText(valueText), std::move(identifier), std::move(name),
                            std::move(groupIdentifier), std::move(groupName));
}

// Without this overload a string literal would pick the bool version, since a pointer converts to
// bool before it converts to a string_view. A null pointer is replaced first, because a
// string_view cannot be made from one.
std::shared_ptr<BoolProperty> MakeBoolProperty(const char* valueText, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName) {
    return MakeBoolProperty(std::string_view(valueText ? valueText : ""), std::move(identifier), std::move(name),
                            std::move(groupIdentifier), std::move(groupName));
}

std::shared_ptr<ActionProperty> MakeActionProperty(bool value, std::string identifier, std::string name,
                                                   std::string groupIdentifier, std::string groupName) {
    return std::make_shared<ActionProperty>(value, std::move(identifier), std::move(name),
                                            std::move(groupIdentifier), std::move(groupName));
}

std::shared_ptr<StringProperty> MakeStringProperty(std::string value, std::string identifier, std::string name,
                                                   std::string groupIdentifier, std::string groupName) {
    return std::make_shared<StringProperty>(std::move(value), std::move(identifier), std::move(name),
                                            std::move(groupIdentifier), std::move(groupName));
}

std::shared_ptr<ColorProperty> MakeColorProperty(std::string_view valueText, std::string identifier,
                                                 std::string name, std::string groupIdentifier, std::string groupName,
                                                 std::string* error) {
    std::uint32_t value = 0;
    // The same number format as in SetText; null is returned when it cannot be read.
    if (!ParseUnsignedText(valueText, value, error)) return nullptr;
    return MakeColorProperty(ColorFromNumber(value), std::move(identifier), std::move(name),
                             std::move(groupIdentifier), std::move(groupName));
}

std::shared_ptr<ColorProperty> MakeColorProperty(ColorValue value, std::string identifier, std::string name,
                                                 std::string groupIdentifier, std::string groupName) {
    return std::make_shared<ColorProperty>(value, std::move(identifier), std::move(name), std::move(groupIdentifier),
                                           std::move(groupName));
}

// The overloads from here on take the identifiers and names from one vocabulary entry. Note that
// the value comes second here but first in the functions they call.
std::shared_ptr<UIntProperty> MakeUIntProperty(const VocabularyProperty& names, std::uint32_t value) {
    return MakeUIntProperty(value, names.identifier, names.name, names.group.identifier, names.group.name);
}

std::shared_ptr<BoolProperty> MakeBoolProperty(const VocabularyProperty& names, bool value) {
    return MakeBoolProperty(value, names.identifier, names.name, names.group.identifier, names.group.name);
}

std::shared_ptr<ActionProperty> MakeActionProperty(const VocabularyProperty& names) {
    // Starts as false, and making it triggers nothing because no one has subscribed yet.
    return MakeActionProperty(false, names.identifier, names.name, names.group.identifier, names.group.name);
}

std::shared_ptr<StringProperty> MakeStringProperty(const VocabularyProperty& names, std::string value) {
    return MakeStringProperty(std::move(value), names.identifier, names.name, names.group.identifier,
                              names.group.name);
}

std::shared_ptr<ColorProperty> MakeColorProperty(const VocabularyProperty& names, ColorValue value) {
    return MakeColorProperty(value, names.identifier, names.name, names.group.identifier, names.group.name);
}

// ---------------------------------------------------------------- helpers

std::string PropertyKeyText(const Property& property) {
    return property.GroupIdentifier() + ":" + property.Identifier() + "|" + property.GroupName() + ":" +
           property.Name();
}

// Locking the weak pointer keeps the property alive for the length of the read. The default stands
// in only for a property that no longer exists or was never assigned, not for one whose value is
// 0.
std::uint32_t ReadUIntProperty(const std::weak_ptr<UIntProperty>& property, std::uint32_t defaultValue) {
    const auto held = property.lock();
    return held ? held->GetValue() : defaultValue;
}

bool ReadBoolProperty(const std::weak_ptr<BoolProperty>& property, bool defaultValue) {
    const auto held = property.lock();
    return held ? held->GetValue() : defaultValue;
}

std::string ReadStringProperty(const std::weak_ptr<StringProperty>& property, const std::string& defaultValue) {
    const auto held = property.lock();
    return held ? held->GetValue() : defaultValue;
}

ColorValue ReadColorProperty(const std::weak_ptr<ColorProperty>& property, std::uint8_t defaultRed,
                             std::uint8_t defaultGreen, std::uint8_t defaultBlue) {
    // The color is fetched in one call, so its parts belong together; the three defaults are
    // likewise used all or none.
    const auto held = property.lock();
    return held ? held->GetColor() : ColorValue{defaultRed, defaultGreen, defaultBlue};
}
