/*
 * Fixes as compile-time constants the exact texts by which settings are addressed and exchanged,
 * plus the keys of the job documents. Groups and components are pairs of identifier and name; a
 * property adds a copy of its group and the kind of its value, so one constant is enough to build
 * its full identifier and to pick a reader of the right type. FullIdentifier joins the two
 * identifiers and SplitFullIdentifier takes such a text apart again. Nothing here changes at run
 * time, so threads can read it without a lock. The lists in groups, components and
 * engine_properties copy constants declared above them, and a new constant joins a list only when
 * it is entered there by hand.
 */
#pragma once
// The names and identifiers of the printer family's properties, groups and
// components, shared by the job handler, the spooler and the stand-ins that
// speak to them. Identifiers are texts compared exactly, byte for byte:
// never trimmed, normalised or case-folded.
#include <cstdint>
#include <string>
#include <string_view>

// How a property's value is typed (and how its value text is parsed).
enum class PropertyKind { UInt, Bool, Action, String, Color };

// A group, a component, or a property whose group is not fixed.
struct VocabularyEntry {
    // Points at a string literal in every constant below, so the pointer stays valid for the whole
    // run and copying an entry copies no text. An entry made elsewhere must keep its text alive
    // itself.
    const char* identifier;
    // The text for people. It has the same type as the identifier, so the compiler accepts the two
    // in the wrong order; the identifier comes first in every initialiser.
    const char* name;
};

// The constants fill this by position: identifier, name, group, kind. It does not say which
// component owns the property, so a caller that reads it from another component has to supply the
// component identifier as well.
struct VocabularyProperty {
    // Unique only together with the group: lookups go by the pair, as PropertyIdentifiers does in
    // the session.
    const char* identifier;
    const char* name;
    // A copy of the group entry rather than a reference. The copy is taken at compile time, so the
    // group has to be declared before the property that names it.
    VocabularyEntry group;
    // Has to agree with the property class used for the value. PropertyClient has getters for
    // UInt, Bool, String and Color, and none for Action.
    PropertyKind kind;
};

// The text that names a property on the protocol: group identifier, ":",
// property identifier.
std::string FullIdentifier(std::string_view groupIdentifier, std::string_view identifier);
// Lets a constant be passed whole, so that a property cannot be paired with the wrong group by
// mistake. Entries without a fixed group, such as the per-job ones, need the two-text form.
inline std::string FullIdentifier(const VocabularyProperty& property) {
    // Both pointers become string views here, which measure the text up to its zero byte, so
    // neither may be null. Name and kind play no part. With two GUID texts of 36 characters the
    // result has 36 + 1 + 36 = 73.
    return FullIdentifier(property.group.identifier, property.identifier);
}

// A full identifier split at its first ":"; a text without ":" names a group
// identifier and a property identifier that are both the whole text.
struct SplitIdentifier {
    // An owned copy, so the result stays usable after the text that was split is gone.
    std::string groupIdentifier;
    // Everything after the first ":", further colons included. "A:B:C" gives group "A" and
    // identifier "B:C", so a group identifier that contains a colon does not survive joining and
    // splitting.
    std::string identifier;
};
// For "Job 12:X" the parts are "Job 12" and "X". A lone "X" gives "X" twice, and joining those
// again yields "X:X", not the text it came from; code that must tell the two cases apart has to
// look for the colon itself.
SplitIdentifier SplitFullIdentifier(std::string_view fullIdentifier);

namespace vocabulary {

// None of the 36 groups below bears this name, so it cannot be confused with a catalogue group.
inline constexpr char UnknownGroup[] = "Unknown Group";
// No property constant below uses this text as its name or identifier.
inline constexpr char UnknownProperty[] = "Unknown Property";

namespace groups {
// Being inline, each constant is one object shared by all sources that include the header. The hex
// digits are upper case throughout, and since the comparison is exact, a lower-case spelling of
// the same GUID names a different group.
inline constexpr VocabularyEntry General{"99A61D40-20CE-41EA-A579-EB92C6ED94C6", "General"};
inline constexpr VocabularyEntry Test{"1DA0F09B-E894-45D3-A50D-3E05463D2E9C", "Test"};
inline constexpr VocabularyEntry Performance{"68748D58-58EE-4E17-AC25-8C35B01AFE07", "Performance"};
// Separate from "User Error" and "Printer Error" below, with its own identifier. The properties
// placed here are Bool flags: the loading error and the two invalid-supply flags.
inline constexpr VocabularyEntry Error{"2EBF9DEF-D51C-47FE-935E-5EDCC530B867", "Error"};
inline constexpr VocabularyEntry UserError{"3423DD8F-23D7-44C7-A6DA-01ED76A7A544", "User Error"};
// Group of the engine's error number, which is a UInt, unlike the flags kept under "Error".
inline constexpr VocabularyEntry PrinterError{"8731C104-D28B-4819-8D2E-548758FE7B75", "Printer Error"};
// Shared by both sides of a print: the job handler's folder paths and the engine's job folder
// properties stand in this one group, told apart by identifier and by owning component.
inline constexpr VocabularyEntry PrintOperations{"6883533A-B81A-40AD-8F1A-722A99A3AB41", "Print Operations"};
inline constexpr VocabularyEntry Gpio{"601E34F4-3C8B-4522-9319-546401361120", "GPIO"};
// Lists the jobs themselves, one entry each, while a job's details stand in a group of its own.
// For job 12 the entry's full identifier is this identifier followed by ":Job 12".
inline constexpr VocabularyEntry AllJobs{"D3BDA7E5-BDC4-46E4-85F9-286A2602048D", "All Jobs Group"};
inline constexpr VocabularyEntry Motors{"72E4A48E-F7D3-44AE-96D4-271C9A1FE0E1", "Motors"};
// The switches in debug_zones carry no group of their own, so this one has to be supplied when
// they are created or addressed.
inline constexpr VocabularyEntry DebugZone{"E96B0063-C2EF-4545-92E1-AC4990BA1B37", "Debug Zone"};
// Does not cover everything about the substrate: "Substrate Is Invalid" stands in the group
// "Error", so a request for this whole group does not bring it.
inline constexpr VocabularyEntry SubstratePrinterProperties{"41B87577-BD88-48CE-BF21-BF5A6BFC9FE3",
                                                            "Substrate Printer Properties"};
// As with the substrate group, the matching "Ribbon Is Invalid" flag is found under "Error"
// instead.
inline constexpr VocabularyEntry RibbonPrinterProperties{"CC359C57-F0F2-44E3-9940-3F1BFF1685BC",
                                                         "Ribbon Printer Properties"};
inline constexpr VocabularyEntry Strobes{"CC1ABC43-E785-4095-BD71-BB3848605A2F", "Strobes"};
inline constexpr VocabularyEntry Sensors{"694B9450-3986-4D7C-AF84-4812A9423FAA", "Sensors"};
inline constexpr VocabularyEntry SensorThreshold{"D8149473-E465-4290-90EF-EBE154A58499", "Sensor Threshold"};
inline constexpr VocabularyEntry SensorIntensity{"49B86511-4A2D-4845-87B4-3033B2D9ECBB", "Sensor Intensity"};
inline constexpr VocabularyEntry Calibration{"89BDA5E0-E695-4DCA-8D66-A5EDD0E8307A", "Calibration"};
inline constexpr VocabularyEntry CalibrationRoutine{"1EA58905-4E59-4441-A91B-36D4C7042365", "Calibration Routine"};
inline constexpr VocabularyEntry Stall{"93101590-86EC-4990-A5C6-B27B3C26A3D0", "Stall"};
inline constexpr VocabularyEntry Maximum{"F53DF7FD-C8AC-46FA-8493-182525517909", "Maximum"};
inline constexpr VocabularyEntry Minimum{"AF70B64E-77A4-4AC5-BF86-48CAAEC69233", "Minimum"};
inline constexpr VocabularyEntry PrintEnergy{"6E6CC322-35C8-446F-A612-B9AE0850F9E9", "Print Energy"};
inline constexpr VocabularyEntry Compliance{"5F9D604A-2466-4291-9B40-72BED82DC79C", "Compliance"};
// Here the property identifiers are component identifiers, so this group's identifier joined with
// one from the components list addresses that component's own entry.
inline constexpr VocabularyEntry Components{"ADC1E631-2C12-4267-B128-95830EC9857D", "Components"};
inline constexpr VocabularyEntry AllAdapters{"8D8870D4-F44C-4A4F-9ED8-BF5EA1412505", "All Adapters Group"};
inline constexpr VocabularyEntry AllSsids{"336262AF-3FEE-4F46-B970-61A1B93A36C3", "All SSIDs Group"};
inline constexpr VocabularyEntry DisplayPreferences{"42A35D75-EA59-4012-8996-8813760C353A", "Display Preferences"};
inline constexpr VocabularyEntry PrintingPreferences{"B29B76CD-9926-4475-8767-3FB151CF1AC9", "Printing Preferences"};
inline constexpr VocabularyEntry ManualPrintQueue{"BC381488-E486-4480-975D-3D72FCAF554D", "Manual Print Queue"};
inline constexpr VocabularyEntry RemoteControlProtocol{"CA68A5D4-EF69-458A-9D35-AB0F12BFE938",
                                                       "Remote Control Protocol"};
inline constexpr VocabularyEntry Manufacturing{"C6CA6508-8FBD-4723-97B0-F857707B99B3", "Manufacturing"};
inline constexpr VocabularyEntry Bluetooth{"91A05C78-FBF2-4387-A3DF-2B2EA87D39C5", "Bluetooth"};
inline constexpr VocabularyEntry Battery{"FDA4C5D4-8C46-45E5-80E4-48504451C7B5", "Battery"};
// Holds version and build texts, all of them String, so they have to be compared as text.
inline constexpr VocabularyEntry ProductInfo{"222D688A-1554-4C0E-B7A0-0BC377EF4071", "Product Info"};
inline constexpr VocabularyEntry ZezTests{"20F2B7D6-8250-4A9B-B051-1DD8CF16AE49", "ZEZ Tests"};

// All 36 groups in catalogue order.
inline constexpr VocabularyEntry All[] = {
    General, Test, Performance, Error, UserError, PrinterError, PrintOperations, Gpio, AllJobs,
    Motors, DebugZone, SubstratePrinterProperties, RibbonPrinterProperties, Strobes, Sensors, SensorThreshold,
    SensorIntensity, Calibration, CalibrationRoutine, Stall, Maximum, Minimum, PrintEnergy, Compliance,
    Components, AllAdapters, AllSsids, DisplayPreferences, PrintingPreferences, ManualPrintQueue,
    RemoteControlProtocol, Manufacturing, Bluetooth, Battery, ProductInfo, ZezTests,
};
}  // namespace groups

// Each component lists itself in the group "Components" as a string property
// whose identifier is the component identifier and whose name and value are
// the component name.
namespace components {
// The print engine. Its identifier is the component to name when any constant of engine_properties
// is read through PropertyClient, because those constants do not hold it.
inline constexpr VocabularyEntry FirmwareDriver{"B80EB2EA-4F49-423A-875C-8ACB1ACB9734", "Firmware Driver"};
inline constexpr VocabularyEntry Editor{"D3997F5A-EBEA-46EC-AE7C-026E45702086", "Editor"};
inline constexpr VocabularyEntry PropertyServer{"955CFDC2-8EA6-478E-A927-7C870022EA03", "Property Server"};
inline constexpr VocabularyEntry PerMainAndApps{"9829BC5B-6892-46DB-A8AA-A6FEAB588255", "PerMain and Apps"};
inline constexpr VocabularyEntry SystemManager{"B499359B-D1A1-4F3A-A41E-6700559656C4", "System Manager"};
inline constexpr VocabularyEntry Upgrader{"3E37CE0F-1D34-4F4A-A819-128998F5D8EC", "Upgrader"};
inline constexpr VocabularyEntry Refitview{"38D1431E-6153-4773-8A5C-7BCA173263F7", "Refitview"};
inline constexpr VocabularyEntry NetworkConfigManager{"7B72F275-4D29-42A2-97F2-CBC2FCDD633E",
                                                      "Network Config Manager"};
// Also the source of PrintSpoolerEntry below, which reuses this identifier and name, so a change
// here changes the published entry too.
inline constexpr VocabularyEntry PrintSpooler{"90AF7DE7-6DB1-45AF-A46F-C66605612E61", "Print Spooler"};
// JobHandlerEntry takes its identifier and name from here, which keeps the component and its entry
// in "Components" in step.
inline constexpr VocabularyEntry JobHandler{"15C182D3-7F25-40AE-AF4E-36DAAD1DA4A4", "Job Handler"};
inline constexpr VocabularyEntry TreadmillRunner{"ABDF8FAE-582B-4FCE-A957-EBC5A89DBBA7", "Treadmill Runner"};
inline constexpr VocabularyEntry ComplianceHelper{"5019BDF3-9B6D-4582-B5D3-80C48D336D5A", "Compliance Helper"};
// The name is written without a space, unlike "Job Handler" or "Print Spooler". It is part of the
// published vocabulary, so the spelling has to stay.
inline constexpr VocabularyEntry BluetoothModule{"425C8FBE-B325-4F68-AB07-D1B2DDC0DC49", "BluetoothModule"};

// All 13 components in catalogue order.
inline constexpr VocabularyEntry All[] = {
    FirmwareDriver, Editor, PropertyServer, PerMainAndApps, SystemManager, Upgrader, Refitview,
    NetworkConfigManager, PrintSpooler, JobHandler, TreadmillRunner, ComplianceHelper, BluetoothModule,
};
}  // namespace components

// Properties that the job handler and the spooler create.
namespace properties {
using K = PropertyKind;
// The components' own entries in the group "Components".
inline constexpr VocabularyProperty JobHandlerEntry{components::JobHandler.identifier, components::JobHandler.name,
                                                    groups::Components, K::String};
// Takes both texts from the component instead of repeating them. Its full identifier is the
// group's ADC1E631 GUID, a colon, and the spooler's 90AF7DE7 GUID.
inline constexpr VocabularyProperty PrintSpoolerEntry{components::PrintSpooler.identifier,
                                                      components::PrintSpooler.name, groups::Components, K::String};
// Both programs.
inline constexpr VocabularyProperty PropertyPublishingPeriod{"DA821DC5-948D-4659-9B52-177E4C102129",
                                                             "Property Publishing Period in ms", groups::General, K::UInt};
// Created by both programs under the same identifiers, as are the other properties of this block.
// Only the component identifier tells the job handler's value from the spooler's.
inline constexpr VocabularyProperty ErrorLogFileName{"32244D1F-E72E-4F42-A4DE-CAB2C6AF88A9", "Error Log File Name",
                                                     groups::General, K::String};
// One of five properties in which the settings store shows its own state; PropertyFile keeps a
// StringProperty for it.
inline constexpr VocabularyProperty NameOfPropertyFile{"CD31503F-4949-40E1-BA2C-B2A88CF420F0",
                                                       "Name of Property File", groups::General, K::String};
// The override file is applied once when the store is built, so its name is published apart from
// that of the lasting settings file.
inline constexpr VocabularyProperty NameOfPropertyOverrideFile{"C8B8886D-A101-47A9-BC60-477938C53648",
                                                               "Name of Property Override File", groups::General,
                                                               K::String};
// Stands under "Error", unlike the other four properties of the settings store, which are in
// "General". A request for the whole "General" group therefore does not show a failed load.
inline constexpr VocabularyProperty PropertyLoadingError{"A32AFFED-7C37-47FE-80DB-B21875E226BD",
                                                         "Property Loading Error", groups::Error, K::Bool};
// An action rather than a value: it makes the store read the settings and override files again.
// PropertyClient has no getter for this kind.
inline constexpr VocabularyProperty LoadProperties{"0D9B0F83-2282-4728-A78E-FE2FF4E3A13C", "Load Properties",
                                                   groups::General, K::Action};
// The counterpart of "Load Properties": it writes every local property, whereas an ordinary change
// writes only the line of the property that changed.
inline constexpr VocabularyProperty StoreProperties{"DDF2926A-0A65-4196-88FE-5858BC957E0B", "Store Properties",
                                                    groups::General, K::Action};
// One of four separate texts about versions, for firmware, build, SDK and operating system. Each
// has its own identifier, so a reader has to ask for the ones it needs.
inline constexpr VocabularyProperty FirmwareVersion{"ACEB1224-1DAF-42A2-BBAA-4678D5D3C8DA", "Firmware Version",
                                                    groups::ProductInfo, K::String};
inline constexpr VocabularyProperty FirmwareBuildNumber{"DFB7462A-E1F1-4156-BCFB-A9B878F7FBFF",
                                                        "Firmware Build Number", groups::ProductInfo, K::String};
inline constexpr VocabularyProperty SdkVersion{"593A2CCB-2B05-4F92-B018-0AAEFA6BC74D", "SDK Version",
                                               groups::ProductInfo, K::String};
inline constexpr VocabularyProperty SdkOsVersion{"FA426F31-23B3-453B-97B5-DA3089F7FDD4", "SDK OS Version",
                                                 groups::ProductInfo, K::String};
// The job handler.
inline constexpr VocabularyProperty CurrentJobNumber{"27D18C5E-85EB-42C0-96EC-2B9908138F8E", "Current Job Number",
                                                     groups::Test, K::UInt};
// Only the yes-or-no state. The two byte limits that go by similar names are separate UInt
// properties in "General", not in this group.
inline constexpr VocabularyProperty StorageLimitedWarning{"AB780BE6-274B-4E55-895C-8C30BCF43426",
                                                          "Storage Limited Warning", groups::Performance, K::Bool};
// Name and identifier state no unit, so the code that uses the number has to define it.
inline constexpr VocabularyProperty UsbPrnTxTimeout{"89AA005C-DF51-4D79-87DE-DAFCD8E559CC", "UsbPrnTxTimeout",
                                                    groups::General, K::UInt};
// Internal, external and plain "Path to Jobs" are three independent texts. Nothing in these
// constants ties them together, so changing one does not move the others.
inline constexpr VocabularyProperty InternalPathToJobs{"1878AE75-6C38-4C53-98D1-39D513E15051",
                                                       "Internal Path to Jobs", groups::PrintOperations, K::String};
inline constexpr VocabularyProperty ExternalPathToJobs{"B3F85C13-B63D-4816-9430-94DA1DB1CDA1",
                                                       "External Path to Jobs", groups::PrintOperations, K::String};
// Differs from the two paths above only by the missing first word of its name; the identifiers are
// what keep the three apart.
inline constexpr VocabularyProperty PathToJobs{"F7249587-F9EE-41EB-AFC2-62CD8FB2FDEC", "Path to Jobs",
                                               groups::PrintOperations, K::String};
inline constexpr VocabularyProperty SubstrateCutPosition{"CEF71C9B-B16B-4EF5-94AF-D0FA10D410FF",
                                                         "Substrate Cut Position", groups::General, K::UInt};
// The unit is part of the name, so the value is a plain byte count: 1 MiB is 1048576.
inline constexpr VocabularyProperty StorageWarningThreshold{"5F52D1CA-DFCE-4098-8CAD-3CB423C95531",
                                                            "Storage Warning Threshold In Bytes", groups::General,
                                                            K::UInt};
// A limit of its own beside the warning threshold, in the same unit and group. The vocabulary
// fixes no order between the two values.
inline constexpr VocabularyProperty StorageWarningRecoveryThreshold{
    "7527CC30-6992-4976-9614-D97E6D3B4E89", "Storage Warning Recovery Threshold In Bytes", groups::General, K::UInt};
// The spooler.
inline constexpr VocabularyProperty Exit{"3C558DC5-7B75-4BA0-9BE1-9E67EAEC351F", "Exit", groups::General, K::Bool};
}  // namespace properties

// The spooler's per-job properties. Their group identifier and group name
// are both the text "Job " followed by the job number; the job's entry in
// "All Jobs Group" is identified and named by that same text.
namespace job_properties {
// The blank at the end belongs to the text. For job 12 the group identifier and name are "Job 12",
// and leaving out the blank would give "Job12", which is another group.
inline constexpr char GroupPrefix[] = "Job ";
// Only identifier and name, because the group depends on the job number and the kind is left to
// the code that creates the property. For job 12 the full identifier is "Job 12:" followed by this
// GUID. The same identifier recurs in every job's group, so it never finds a job by itself.
inline constexpr VocabularyEntry JobId{"2F46CD7D-FA0F-40C9-87FE-6128F9DD2BD5", "Job Id"};
inline constexpr VocabularyEntry ExternalJobStatus{"B32A3258-62D1-4E43-8D73-3B352B61B6C8", "External Job Status"};
inline constexpr VocabularyEntry JobCreator{"CC969A1D-1E79-416A-8644-8EFFC63F87A3", "Job Creator"};
// The name has a small "n", unlike "Job Creator" and "Job Time". Names are compared and published
// as they stand, so the spelling must not be evened out.
inline constexpr VocabularyEntry JobName{"BD3B1263-94AB-47E6-82AB-3146D000EBE6", "Job name"};
inline constexpr VocabularyEntry JobTime{"2FDFC795-7E7B-4BFE-801C-F4B65F976DD3", "Job Time"};
inline constexpr VocabularyEntry JobExternalId{"09ADF412-B765-4E71-A202-E93762F4442F", "Job ExternalId"};
// The name shown for the property is not the key used in the job metadata: that one is
// "NumberOfPages", without blanks.
inline constexpr VocabularyEntry NumberOfPages{"9420F174-13FC-4788-89FC-D270F6AC4B9D", "Number of Pages"};
}  // namespace job_properties

// Switches for diagnostic output, group "Debug Zone", in creation order.
namespace debug_zones {
// The 17 switches have no constants of their own and are reached by position, the error zone being
// index 0. A new entry belongs at the end, since one put in the middle shifts the index and the
// creation order of all that follow.
inline constexpr VocabularyEntry All[] = {
    {"7768EEBB-FFC6-400A-986E-9FBE409FCB86", "Enable Error Debug Zone"},
    {"22EB0B47-601A-45AB-A506-E379E2C8833F", "Enable Warning Debug Zone"},
    {"8D6BC3E1-3943-4E0D-97E7-601690F93C1E", "Enable Info Debug Zone"},
    {"B1D20790-2816-438F-ABFA-A72D9FEA1964", "DebugZoneProperty"},
    {"F9E48F35-D625-4015-89F8-10F5FC3C6D27", "DebugZonePropertyWarning"},
    {"2C356A8C-215F-4AE5-9604-1198D7C563C9", "Debug Zone DeInit"},
    {"E61A6BE6-42F5-4EF9-84F0-3030263CCE3F", "Debug Zone PICL"},
    {"6B6CE145-7E20-4AB8-8D2E-3B3683CA2BDC", "DebugZoneUsb"},
    {"A45C7820-29AC-4882-A880-ADD699C825FB", "DebugZonePrintJob"},
    {"38F80DB6-1923-43CB-A706-7E67BA8D2088", "DebugZoneBattery"},
    {"1ACE8409-C525-41D7-89F7-023AD44BBA72", "DebugZoneRamp"},
    {"48EB170C-B730-4B60-851C-0ACF68AB5A59", "DebugZoneInit"},
    {"3CB08E5C-CCE4-4019-AD59-64C4975E7B0D", "Debug Zone Manufacturing"},
    {"33DA4993-F121-42F3-A92F-A9B6CE41C45B", "LeakTracking"},
    {"93840CDA-7763-4E68-A89B-9FE743520DA2", "ThreadIds"},
    {"187820B9-D046-4CC0-8E5C-00A0FA5CB411", "DebugZoneRzl"},
    {"70B0AF8B-0344-4EEE-9ECA-29A018FC3ABF", "DebugZoneBT"},
};
// Kept out of the list above, so a loop over All does not reach it and it has to be created and
// looked up separately.
inline constexpr VocabularyEntry SqaMonitor{"6A7D44F9-B3BD-4029-A6DF-1240647D2758", "Debug Zone SQA Monitor"};
}  // namespace debug_zones

// Properties of the print engine ("Firmware Driver") that the job handler
// and the spooler read. Where the engine names a property itself, the name
// here is the one our engine stand-in gives it.
namespace engine_properties {
using K = PropertyKind;
// Like the rest of this namespace it belongs to another component, so its value reaches the job
// handler or spooler only through a session, and a read can come back empty when the engine does
// not answer in time.
inline constexpr VocabularyProperty SubstrateIsContinuous{"1AB35077-D002-403D-899B-C59CFF7D111E",
                                                          "Substrate is continuous",
                                                          groups::SubstratePrinterProperties, K::Bool};
// The property's name has blanks and small letters; the page document's key for cut marks is
// "DrawCutMarks". The two texts are not interchangeable.
inline constexpr VocabularyProperty DrawCutMarks{"A5DDD003-8D2D-4DF9-9175-C7BC6EC3972D", "Draw cut marks",
                                                 groups::General, K::Bool};
// The count is in dots, not in a length unit, so turning it into one needs the print resolution,
// which is not part of this property.
inline constexpr VocabularyProperty PageWidthInDots{"9E532F48-E1DF-4A5A-BF13-C51B8B5B0E83", "Page Width in Dots",
                                                    groups::PrintOperations, K::UInt};
// Folders the engine is done with, for the job handler to remove.
inline constexpr VocabularyProperty JobFolderToRemove{"D3088747-DC7A-4563-9687-186B1BBBA5D5", "Job Folder To Remove",
                                                      groups::PrintOperations, K::String};
// The folder the spooler hands to the engine, or "NO PAGE".
inline constexpr VocabularyProperty JobFolderToPrint{"B2BF4D98-0BC4-4D2F-B9B2-354D7A597FCF", "Job Folder To Print",
                                                     groups::PrintOperations, K::String};
// True when the engine is ready for the next job.
inline constexpr VocabularyProperty ReadyForNextJob{"B2E8A7FA-4DFA-4EFF-A293-E19AC7235340", "Ready For Next Job",
                                                    groups::PrintOperations, K::Bool};

// The engine's present fault as the error number the user interface shows
// for it (15 and up), 0 when there is none.
inline constexpr VocabularyProperty PrinterErrorNumber{"21A3EFA0-C1BE-4ED9-B026-72DCA7C68F71",
                                                       "Printer Error Number", groups::PrinterError, K::UInt};
// Set to a folder the engine was handed to make it give up that job: it
// prints no further page of it and names its folder for removal. A stop
// names its job, so one that comes after the job is done stops no other;
// the engine sets the text back to empty once it has taken it.
inline constexpr VocabularyProperty JobFolderToDrop{"17B932C2-938C-4489-A4A8-FE2B0328BC6D", "Job Folder To Drop",
                                                    groups::PrintOperations, K::String};
// The folder of the last job the engine finished that the job handler had
// marked as cut off (its data ended before the job did): published before
// the folder is named for removal, so whoever follows a job knows it by the
// time the job is done, however soon the folder is gone.
inline constexpr VocabularyProperty JobFolderCutOff{"6C1F0B8E-2D47-4A59-9E3B-7F52A1C48D06", "Job Folder Cut Off",
                                                    groups::PrintOperations, K::String};

// The printer parameter block's properties (answer to a host's ESC "I").
inline constexpr VocabularyProperty ParameterBlockCode{"00F47579-73C6-4E7D-A430-609D75D982B0",
                                                       "Parameter Block Code", groups::General, K::UInt};
// Heads the ParameterBlock list and is therefore the first property the job handler asks for. A
// number, so it is read with the UInt getter.
inline constexpr VocabularyProperty SubstrateMediaType{"3DC34FB6-96E4-4D66-8AB5-6C82746B3DED", "Substrate Media Type",
                                                       groups::SubstratePrinterProperties, K::UInt};
// Stands 25th in ParameterBlock although it is declared near the top: the list, not the order of
// declaration, decides when it is asked for.
inline constexpr VocabularyProperty SubstratePartNumber{"1F59F145-04F2-4199-ABC9-4FA9BDEC89EB",
                                                        "Substrate Part Number", groups::SubstratePrinterProperties,
                                                        K::String};
// In the group "Error" rather than with the substrate data, so its full identifier starts with
// 2EBF9DEF and not with the substrate group's 41B87577.
inline constexpr VocabularyProperty SubstrateIsInvalid{"3033B200-8D64-4D46-A50E-12E93BA03F42", "Substrate Is Invalid",
                                                       groups::Error, K::Bool};
inline constexpr VocabularyProperty SubstrateYNumber{"F1BBDBC8-54BB-432C-8B42-196F5D98DD38", "Substrate Y Number",
                                                     groups::SubstratePrinterProperties, K::UInt};
// Gap, edge notch and centre notch are three separate flags, not one choice among three. A reader
// has to cope with none or several of them being true.
inline constexpr VocabularyProperty SubstrateIsGapSensed{"2C0B5767-E501-431B-9B3B-930C579A218C",
                                                         "Substrate Is Gap Sensed",
                                                         groups::SubstratePrinterProperties, K::Bool};
inline constexpr VocabularyProperty SubstrateIsEdgeNotched{"B921427A-7F10-4DA8-8F6A-A9B3F741E9AC",
                                                           "Substrate Is Edge Notched",
                                                           groups::SubstratePrinterProperties, K::Bool};
inline constexpr VocabularyProperty SubstrateIsCenterNotched{"B6530B29-664F-4A4B-BCA9-0AE24014B0AD",
                                                             "Substrate Is Center Notched",
                                                             groups::SubstratePrinterProperties, K::Bool};
// A plain number with no unit in its name, like the substrate sizes and offsets below.
inline constexpr VocabularyProperty SubstrateRotation{"74684ECE-438F-4119-B4E6-129C6EB5F2C4", "Substrate Rotation",
                                                      groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstratePartsAcross{"5F6F581B-A25D-43E8-B589-70751396617D",
                                                         "Substrate Parts Across",
                                                         groups::SubstratePrinterProperties, K::UInt};
// Offsets A and B are fetched as two properties, so they arrive as separate answers and one may be
// missing while the other is there.
inline constexpr VocabularyProperty SubstrateLabelLinerOffsetA{"EB5F9BC1-D96B-4F23-92B0-99D93C9448AA",
                                                               "Substrate Label Liner Offset A",
                                                               groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstrateLabelLinerOffsetB{"8E22C53A-2913-4058-A79F-B0E6D29938F1",
                                                               "Substrate Label Liner Offset B",
                                                               groups::SubstratePrinterProperties, K::UInt};
// Three widths are kept apart: the substrate's own, the printable one and the liner's. Each has
// its own identifier and none is derived from another here.
inline constexpr VocabularyProperty SubstrateWidth{"7EA7DAB4-AD4E-437F-84FB-DB28669E4EB4", "Substrate Width",
                                                   groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstratePrintableWidth{"9B9632CD-89DE-40DC-BF31-DCD2967989B2",
                                                            "Substrate Printable Width",
                                                            groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstrateHeight{"E6A2D827-B72C-41A4-8C77-74FB391744DD", "Substrate Height",
                                                    groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstratePrintableHeight{"FE6E351D-A895-4079-83A2-0F3B4C644A0C",
                                                             "Substrate Printable Height",
                                                             groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstrateLinerWidth{"2996C7F1-B452-4DE8-A7FB-43BC0A6E4F4C",
                                                        "Substrate Liner Width", groups::SubstratePrinterProperties,
                                                        K::UInt};
// The vertical and horizontal gaps are numbers, while "Substrate Is Gap Sensed" is only a flag;
// neither tells the value of the other.
inline constexpr VocabularyProperty SubstrateVerticalGap{"57C5F9FB-264B-47D9-BE91-B14BB9C97D66",
                                                         "Substrate Vertical Gap",
                                                         groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstrateHorizontalGap{"C80DF648-5D88-4ED1-8AE6-7D1E025B2192",
                                                           "Substrate Horizontal Gap",
                                                           groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstrateNotchToNotch{"6D71DDB0-52E1-4DC1-AF98-40A335E5767B",
                                                          "Substrate Notch To Notch",
                                                          groups::SubstratePrinterProperties, K::UInt};
// Typed UInt like its Y counterpart, so the kind has no sign for an offset in the other direction.
inline constexpr VocabularyProperty SubstrateXOffset{"23B5C2A2-B28B-4E9A-8B90-84BE648F79B4", "Substrate X Offset",
                                                     groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstrateYOffset{"55C48DC5-138A-4DE9-AA26-1AFC81AB2A6F", "Substrate Y Offset",
                                                     groups::SubstratePrinterProperties, K::UInt};
// Not the same as "Substrate Available" below. Both are UInt and neither name gives a unit, so
// they cannot be compared on the strength of these constants.
inline constexpr VocabularyProperty SubstrateRemaining{"3B7AC30B-12C0-4DBE-B0B0-E7BA1EA7B381", "Substrate Remaining",
                                                       groups::SubstratePrinterProperties, K::UInt};
// Needs GetColorProperty. This and the ribbon's colour are the only two Color entries among the
// constants.
inline constexpr VocabularyProperty SubstrateLabelColor{"394E55E5-D1D9-41C9-95DD-F2140530D00C",
                                                        "Substrate Label Color", groups::SubstratePrinterProperties,
                                                        K::Color};
inline constexpr VocabularyProperty SubstrateAvailable{"FF5B0AF7-D497-4B21-B3F8-DFF401F4358D", "Substrate Available",
                                                       groups::SubstratePrinterProperties, K::UInt};
// A UInt, as is the secondary ribbon below, whereas the part numbers of substrate and ribbon are
// texts.
inline constexpr VocabularyProperty SubstrateLabelRibbon{"068F6796-BA1E-4B5E-BE3C-AAE696F63375",
                                                         "Substrate Label Ribbon",
                                                         groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty SubstrateSecondaryRibbon{"774D1A8B-B93A-4024-9930-0BADE00AA86D",
                                                             "Substrate Secondary Ribbon",
                                                             groups::SubstratePrinterProperties, K::UInt};
inline constexpr VocabularyProperty OstrelSubstrateVersion{"866875E0-C952-47F9-9B7E-340075454CB3",
                                                           "Ostrel Substrate Version",
                                                           groups::SubstratePrinterProperties, K::UInt};
// The ribbon's own colour, in the ribbon group; the label's colour is the separate substrate
// property above.
inline constexpr VocabularyProperty RibbonColor{"DA13F7EA-E770-4EDB-AC20-F32573EB4D9D", "Ribbon Color",
                                                groups::RibbonPrinterProperties, K::Color};
inline constexpr VocabularyProperty RibbonWidth{"D0DD0BD9-8F6E-4BB5-9D16-081052633CF0", "Ribbon Width",
                                                groups::RibbonPrinterProperties, K::UInt};
// In thousandths of an inch, while the amount available is in whole inches. To compare them,
// multiply the latter by 1000: 2 inches are 2000 mils.
inline constexpr VocabularyProperty RibbonRemainingMils{"C13C5AF7-E7F0-49E7-BCD2-F6F49E155E67",
                                                        "Ribbon Remaining (mils)", groups::RibbonPrinterProperties,
                                                        K::UInt};
// The unit in the name differs from that of the remaining amount just above, so the two numbers
// must not be subtracted or divided as they stand.
inline constexpr VocabularyProperty RibbonAvailableInches{"499DED30-89E7-4D01-A41B-FB08656967F8",
                                                          "Ribbon Available (inches)", groups::RibbonPrinterProperties,
                                                          K::UInt};
inline constexpr VocabularyProperty RibbonType{"012997AB-6AE4-48C9-9341-E37E5118E716", "Ribbon Type",
                                               groups::RibbonPrinterProperties, K::UInt};
inline constexpr VocabularyProperty RibbonYNumber{"04FCB2F3-446E-4941-A401-4FE89E16BB42", "Ribbon Y Number",
                                                  groups::RibbonPrinterProperties, K::UInt};
// The one String in the ribbon group. It must be read with the string getter although the name
// speaks of a number.
inline constexpr VocabularyProperty RibbonPartNumber{"A28BEE09-B828-486B-A86D-3F2EE9E7D5E7", "Ribbon Part Number",
                                                     groups::RibbonPrinterProperties, K::String};
inline constexpr VocabularyProperty OstrelRibbonVersion{"D6A19245-0802-4EDF-9206-4259C8D5F0B9",
                                                        "Ostrel Ribbon Version", groups::RibbonPrinterProperties,
                                                        K::UInt};
// Together with "Substrate Is Invalid" it stands under "Error", so fetching the block by the
// substrate and ribbon groups alone would miss both flags, as well as "Parameter Block Code" in
// "General".
inline constexpr VocabularyProperty RibbonIsInvalid{"875156AB-EC49-4864-B496-416D7B781BD7", "Ribbon Is Invalid",
                                                    groups::Error, K::Bool};

// Every property the printer parameter block is built from, in the order
// the job handler asks for them.
inline constexpr VocabularyProperty ParameterBlock[] = {
    SubstrateMediaType, SubstrateYNumber, SubstrateIsGapSensed, SubstrateIsEdgeNotched, SubstrateIsCenterNotched,
    SubstrateRotation, SubstratePartsAcross, SubstrateLabelLinerOffsetA, SubstrateLabelLinerOffsetB,
    SubstrateWidth, SubstratePrintableWidth, SubstrateHeight, SubstratePrintableHeight, SubstrateLinerWidth,
    SubstrateVerticalGap, SubstrateHorizontalGap, SubstrateNotchToNotch, SubstrateXOffset, SubstrateYOffset,
    SubstrateRemaining, SubstrateLabelColor, SubstrateAvailable, SubstrateLabelRibbon, SubstrateSecondaryRibbon,
    SubstratePartNumber, OstrelSubstrateVersion, RibbonColor, RibbonWidth, RibbonRemainingMils,
    RibbonAvailableInches, RibbonType, RibbonYNumber, RibbonPartNumber, OstrelRibbonVersion, SubstrateIsInvalid,
    RibbonIsInvalid, ParameterBlockCode,
};
}  // namespace engine_properties

// The words of the property protocol: statuses, placeholders, message keys
// and item keys.
namespace protocol {
// Statuses travel as these texts rather than as numbers, so both ends must use the same blanks and
// capitals. ItemFor takes one of them as its status argument.
inline constexpr char Successful[] = "Successful";
// A client that gets this for a subscribed property is handed an empty pointer, the same as after
// a time-out or without a connection.
inline constexpr char PropertyNotFound[] = "Property Not Found";
// Tells those who follow a property that it has been removed. MarkPropertyGone sends the property
// out one last time under this status, which differs from "Property Not Found", the answer about a
// property that was not there.
inline constexpr char PropertyNoLongerAvailable[] = "Property No Longer Available";
inline constexpr char InvalidValue[] = "Invalid Value";

// Message keys name what a whole message carries, in contrast to the item keys further down. The
// plural stands for a list: several properties can be asked for at once.
inline constexpr char PropertyGetRequests[] = "PropertyGetRequests";
inline constexpr char PropertySetRequests[] = "PropertySetRequests";
inline constexpr char PropertySubscribeRequests[] = "PropertySubscribeRequests";
// Names no property, as it asks for every one; its answer has a key of its own,
// "GetAllPropertiesResponse".
inline constexpr char GetAllProperties[] = "GetAllProperties";
inline constexpr char SubscribeAllCurrentAndNewProperties[] = "SubscribeAllCurrentAndNewProperties";
// Plural "Responses", while the two get-all answers below end in the singular. The ending is part
// of the key and has to match exactly.
inline constexpr char PropertyGetResponses[] = "PropertyGetResponses";
inline constexpr char GetAllPropertiesResponse[] = "GetAllPropertiesResponse";
// The session has a separate handler for this answer, so a request for one group is completed
// apart from a request for everything.
inline constexpr char GetAllPropertiesInGroupResponse[] = "GetAllPropertiesInGroupResponse";
// Sent by a PropertySession on its connection when it is destroyed, after publishing has been
// stopped.
inline constexpr char Disconnect[] = "Disconnect";
// The text "True" with a capital, to be matched as text and not as a Boolean literal.
inline constexpr char DisconnectValue[] = "True";

// The key is in capitals although the constant is not; the other item keys are written like their
// constants.
inline constexpr char Guid[] = "GUID";
// An item has two component fields, this one and "ComponentString". The session fills them from
// its component's identifier and name.
inline constexpr char Component[] = "Component";
inline constexpr char ComponentString[] = "ComponentString";
inline constexpr char GroupString[] = "GroupString";
inline constexpr char NameString[] = "NameString";
// Values travel as text whatever their kind, and the receiver parses them by the kind it expects.
inline constexpr char Value[] = "Value";
inline constexpr char Status[] = "Status";
}  // namespace protocol

// Keys of the job metadata object ("MetaData" file of a job folder).
namespace metadata_keys {
// The key only; the text that goes with it is CurrentVersion at the end of this block.
inline constexpr char MetaDataVersion[] = "MetaDataVersion";
inline constexpr char PrintFileName[] = "PrintFileName";
inline constexpr char LabelCatalog[] = "LabelCatalog";
inline constexpr char NumberOfPages[] = "NumberOfPages";
inline constexpr char CurrentPage[] = "CurrentPage";
// X and Y sizes are two separate keys. The page document uses yet another key, "PageWidth", so the
// texts cannot be shared between the two documents.
inline constexpr char PageSizeX[] = "PageSizeX";
inline constexpr char PageSizeY[] = "PageSizeY";
inline constexpr char PrintSpeed[] = "PrintSpeed";
inline constexpr char PrintDensity[] = "PrintDensity";
// Written "JobID" with a capital "D", although the constant is JobId and "InternalJobId" below has
// a small one. Using the constants avoids mixing up the two spellings.
inline constexpr char JobId[] = "JobID";
inline constexpr char JobName[] = "JobName";
inline constexpr char JobCreator[] = "JobCreator";
inline constexpr char JobTime[] = "JobTime";
inline constexpr char InternalJobId[] = "InternalJobId";
inline constexpr char InternalJobName[] = "InternalJobName";
// A value, not a key. With two dots it is no number, so it has to be stored and compared as text.
inline constexpr char CurrentVersion[] = "0.0.3";
}  // namespace metadata_keys

// Keys of a page document (the page files of a job folder).
namespace page_keys {
// The same text as in metadata_keys, but a constant of its own, so either document's key can
// change without touching the other.
inline constexpr char PrintFileName[] = "PrintFileName";
inline constexpr char LabelCatalog[] = "LabelCatalog";
// The number of a page, not to be mixed up with "NumberOfPages" in the metadata, which is the
// count.
inline constexpr char PageNumber[] = "PageNumber";
inline constexpr char PageWidth[] = "PageWidth";
inline constexpr char EndOfJob[] = "EndOfJob";
inline constexpr char Pages[] = "Pages";
inline constexpr char PrePrintOperations[] = "PrePrintOperations";
inline constexpr char PostPrintOperations[] = "PostPrintOperations";
inline constexpr char Layers[] = "Layers";
inline constexpr char Overprint[] = "Overprint";
inline constexpr char Bitmap[] = "Bitmap";
// The name of the field; the word that stands for the LZ4 format is the separate constant below.
inline constexpr char Compression[] = "Compression";
// In small letters, unlike the keys around it, and matched exactly: "LZ4" would be another text.
inline constexpr char Lz4[] = "lz4";
inline constexpr char Cut[] = "Cut";
inline constexpr char Shear[] = "Shear";
inline constexpr char Separator[] = "Separator";
// The same wording as the engine's "Draw cut marks" property but without blanks; this text belongs
// to the page document and cannot be used to look up the property.
inline constexpr char DrawCutMarks[] = "DrawCutMarks";
inline constexpr char Wrap[] = "Wrap";
}  // namespace page_keys

}  // namespace vocabulary
