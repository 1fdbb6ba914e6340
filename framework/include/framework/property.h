#pragma once
// Properties: typed values named by four texts (identifier, name, group
// identifier, group name) that call their subscribers when the value
// changes and that cross components and files as text. Always made through
// a Make... function and owned through shared pointers.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/korvel_mutex.h"
#include "framework/live_counts.h"
#include "framework/property_vocabulary.h"

class Property;
using PropertyCallback = std::function<void(const std::shared_ptr<Property>&)>;

class Property : public std::enable_shared_from_this<Property> {
public:
    Property(std::string identifier, std::string name, std::string groupIdentifier, std::string groupName);
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    virtual ~Property() = default;

    // The display text, for people; nothing parses it.
    virtual std::string GetText() const = 0;
    // Parses the text by the rules of the kind and sets the value, notifying
    // the subscribers when it changes. A text the kind cannot parse leaves
    // the value as it was, calls nobody and gives false, with the reason
    // ("invalid stoul argument", "stoul argument out of range") in *error.
    virtual bool SetText(std::string_view text, std::string* error = nullptr) = 0;
    // As SetText, but stores without notifying anybody (loading settings).
    virtual bool LoadText(std::string_view text, std::string* error = nullptr) = 0;
    // The machine form of the value: what protocol messages and settings
    // files carry. By default the display text.
    virtual std::string GetValueText() const { return GetText(); }
    // Calls every subscriber, in subscription order, on this thread, outside
    // every lock. Nothing is caught: a subscriber's exception ends the
    // notification and reaches the code that changed the value.
    virtual void NotifySubscribers();

    virtual PropertyKind Kind() const = 0;

    // Appends a copy of the callback; subscribers live as long as the property.
    void Subscribe(PropertyCallback callback);

    const std::string& Identifier() const { return identifier_; }
    const std::string& Name() const { return name_; }
    const std::string& GroupIdentifier() const { return groupIdentifier_; }
    const std::string& GroupName() const { return groupName_; }

    // The number of properties alive in the process.
    static std::uint32_t LiveCount() { return LivePropertyCount(); }

private:
    const std::string identifier_;
    const std::string name_;
    const std::string groupIdentifier_;
    const std::string groupName_;

    // Replaced as a whole on each subscription, so that a notification works
    // on the list as it was when it started.
    KorvelMutex subscribersLock_;
    std::shared_ptr<const std::vector<PropertyCallback>> subscribers_;
    LiveCounter live_{LiveKind::Property};
};

class UIntProperty : public Property {
public:
    UIntProperty(std::uint32_t value, std::string identifier, std::string name, std::string groupIdentifier,
                 std::string groupName);

    std::string GetText() const override;
    bool SetText(std::string_view text, std::string* error = nullptr) override;
    bool LoadText(std::string_view text, std::string* error = nullptr) override;
    PropertyKind Kind() const override { return PropertyKind::UInt; }

    virtual void SetValue(std::uint32_t value);
    std::uint32_t GetValue() const { return value_.load(); }

private:
    std::atomic<std::uint32_t> value_;
};

class BoolProperty : public Property {
public:
    BoolProperty(bool value, std::string identifier, std::string name, std::string groupIdentifier,
                 std::string groupName);

    // "True" or "False".
    std::string GetText() const override;
    // False exactly for "false" in any letter case; every other text is true.
    bool SetText(std::string_view text, std::string* error = nullptr) override;
    bool LoadText(std::string_view text, std::string* error = nullptr) override;
    PropertyKind Kind() const override { return PropertyKind::Bool; }

    virtual void SetValue(bool value);
    // Stores without comparing and without notifying.
    virtual void StoreValue(bool value) { value_.store(value); }
    virtual bool GetValue() const { return value_.load(); }

private:
    std::atomic<bool> value_;
};

// A momentary command: setting it to true clears the failure mark and
// notifies the subscribers every time, without changing the stored value;
// setting it to false does nothing. Its handlers report their result with
// StoreValue and the failure mark.
class ActionProperty : public BoolProperty {
public:
    using BoolProperty::BoolProperty;

    PropertyKind Kind() const override { return PropertyKind::Action; }
    void SetValue(bool value) override;

    bool Failed() const { return failed_.load(); }
    void SetFailed(bool failed) { failed_.store(failed); }

private:
    std::atomic<bool> failed_{false};
};

class StringProperty : public Property {
public:
    StringProperty(std::string value, std::string identifier, std::string name, std::string groupIdentifier,
                   std::string groupName);

    std::string GetText() const override { return GetValue(); }
    bool SetText(std::string_view text, std::string* error = nullptr) override;
    bool LoadText(std::string_view text, std::string* error = nullptr) override;
    PropertyKind Kind() const override { return PropertyKind::String; }

    virtual void SetValue(std::string value);
    // A copy taken under the value lock.
    virtual std::string GetValue() const;

private:
    mutable KorvelMutex valueLock_;
    std::string value_;
};

struct ColorValue {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const ColorValue&, const ColorValue&) = default;
};

// A colour as red, green and blue bytes; its value text is the decimal
// number red * 65536 + green * 256 + blue.
class ColorProperty : public Property {
public:
    ColorProperty(ColorValue value, std::string identifier, std::string name, std::string groupIdentifier,
                  std::string groupName);

    // "Red: r Blue: b Green: g".
    std::string GetText() const override;
    bool SetText(std::string_view text, std::string* error = nullptr) override;
    bool LoadText(std::string_view text, std::string* error = nullptr) override;
    std::string GetValueText() const override;
    PropertyKind Kind() const override { return PropertyKind::Color; }

    void SetColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    ColorValue GetColor() const;

private:
    mutable KorvelMutex valueLock_;
    ColorValue value_;
};

// Reads an unsigned decimal number by the rules of the C library's strtoul
// on a 32-bit machine: leading white space skipped, an optional sign (minus
// negates modulo 2^32), the digits, anything after them ignored. False with
// "invalid stoul argument" when no number starts the text, or "stoul
// argument out of range" above 4294967295.
bool ParseUnsignedText(std::string_view text, std::uint32_t& value, std::string* error = nullptr);
// False exactly for "false" in any letter case.
bool ParseBoolText(std::string_view text);

// Make functions: the trailing texts are always identifier, name, group
// identifier, group name. The forms that take a value text give an empty
// pointer (and the reason in *error) when the kind cannot parse it.
std::shared_ptr<UIntProperty> MakeUIntProperty(std::uint32_t value, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName);
std::shared_ptr<UIntProperty> MakeUIntProperty(std::string_view valueText, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName,
                                               std::string* error = nullptr);
std::shared_ptr<BoolProperty> MakeBoolProperty(bool value, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName);
std::shared_ptr<BoolProperty> MakeBoolProperty(std::string_view valueText, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName);
std::shared_ptr<BoolProperty> MakeBoolProperty(const char* valueText, std::string identifier, std::string name,
                                               std::string groupIdentifier, std::string groupName);
std::shared_ptr<ActionProperty> MakeActionProperty(bool value, std::string identifier, std::string name,
                                                   std::string groupIdentifier, std::string groupName);
std::shared_ptr<StringProperty> MakeStringProperty(std::string value, std::string identifier, std::string name,
                                                   std::string groupIdentifier, std::string groupName);
std::shared_ptr<ColorProperty> MakeColorProperty(std::string_view valueText, std::string identifier,
                                                 std::string name, std::string groupIdentifier, std::string groupName,
                                                 std::string* error = nullptr);
std::shared_ptr<ColorProperty> MakeColorProperty(ColorValue value, std::string identifier, std::string name,
                                                 std::string groupIdentifier, std::string groupName);

// Make a property named from the vocabulary.
std::shared_ptr<UIntProperty> MakeUIntProperty(const VocabularyProperty& names, std::uint32_t value);
std::shared_ptr<BoolProperty> MakeBoolProperty(const VocabularyProperty& names, bool value);
std::shared_ptr<ActionProperty> MakeActionProperty(const VocabularyProperty& names);
std::shared_ptr<StringProperty> MakeStringProperty(const VocabularyProperty& names, std::string value);
std::shared_ptr<ColorProperty> MakeColorProperty(const VocabularyProperty& names, ColorValue value);

// The key under which a settings file stores the property:
// group identifier ":" identifier "|" group name ":" name.
std::string PropertyKeyText(const Property& property);

// The property's value while it still exists, else the default.
std::uint32_t ReadUIntProperty(const std::weak_ptr<UIntProperty>& property, std::uint32_t defaultValue);
bool ReadBoolProperty(const std::weak_ptr<BoolProperty>& property, bool defaultValue);
std::string ReadStringProperty(const std::weak_ptr<StringProperty>& property, const std::string& defaultValue);
ColorValue ReadColorProperty(const std::weak_ptr<ColorProperty>& property, std::uint8_t defaultRed,
                             std::uint8_t defaultGreen, std::uint8_t defaultBlue);
