/*
 * Answers a host's parameter query on a connection with one fixed-size binary record of the
 * engine's property values. The block asks for its properties once and keeps weak links to them;
 * every record is read through those links anew. The factory finds the query in the peeked bytes
 * and makes a handler, whose constructor takes the query off the connection. From then on reading
 * the handler yields a property request, and writing to it sends the record back to the host.
 */
#include "jobhandler/printer_query.h"

#include "framework/property_session.h"
#include "framework/protocol_message.h"
#include "jobhandler/peek_stream.h"
#include "qpx/qpx.h"

namespace ep = vocabulary::engine_properties;

namespace {

const char* FirmwareDriver() { return vocabulary::components::FirmwareDriver.identifier; }

// The kind picks the typed request, and with it the class that the typed readers below can cast
// to; an Action is asked for as a bool. A kind without a case gives an empty link, which later
// reads like a missing property.
std::weak_ptr<Property> RequestOne(const std::shared_ptr<PropertySession>& session, const VocabularyProperty& p,
                                   std::uint32_t timeoutMs) {
    switch (p.kind) {
        case PropertyKind::UInt:
            return PropertyClient::GetUIntProperty(session, FirmwareDriver(), p.group.identifier, p.identifier, timeoutMs);
        case PropertyKind::Bool:
        case PropertyKind::Action:
            return PropertyClient::GetBoolProperty(session, FirmwareDriver(), p.group.identifier, p.identifier, timeoutMs);
        case PropertyKind::String:
            return PropertyClient::GetStringProperty(session, FirmwareDriver(), p.group.identifier, p.identifier,
                                                     timeoutMs);
        case PropertyKind::Color:
            return PropertyClient::GetColorProperty(session, FirmwareDriver(), p.group.identifier, p.identifier,
                                                    timeoutMs);
    }
    return {};
}

}  // namespace

std::shared_ptr<PrinterParameterBlock> PrinterParameterBlock::Request(const std::shared_ptr<PropertySession>& session,
                                                                      std::uint32_t timeoutMs) {
    Links links;
    // The requests go out one after another, each with the full timeoutMs. Links are keyed by the
    // identifier without its group, so identifiers have to be unique within ParameterBlock.
    for (const VocabularyProperty& p : ep::ParameterBlock) links[p.identifier] = RequestOne(session, p, timeoutMs);
    return std::make_shared<PrinterParameterBlock>(std::move(links));
}

// Null stands both for a property that was not asked for and for one that its owner has let go.
// The returned pointer keeps the property alive while the caller reads it.
std::shared_ptr<Property> PrinterParameterBlock::Find(const VocabularyProperty& property) const {
    const auto it = links_.find(property.identifier);
    return it == links_.end() ? nullptr : it->second.lock();
}

// A missing property and one of another kind both end as a null cast and read as 0. The readers
// below follow the same rule with false, empty text and a default colour, so a record can be built
// without the engine.
std::uint32_t PrinterParameterBlock::UInt(const VocabularyProperty& property) const {
    const auto p = std::dynamic_pointer_cast<UIntProperty>(Find(property));
    return p ? p->GetValue() : 0;
}

bool PrinterParameterBlock::Bool(const VocabularyProperty& property) const {
    const auto p = std::dynamic_pointer_cast<BoolProperty>(Find(property));
    return p && p->GetValue();
}

std::string PrinterParameterBlock::Text(const VocabularyProperty& property) const {
    const auto p = std::dynamic_pointer_cast<StringProperty>(Find(property));
    return p ? p->GetValue() : std::string();
}

RgbColour PrinterParameterBlock::Colour(const VocabularyProperty& property) const {
    const auto p = std::dynamic_pointer_cast<ColorProperty>(Find(property));
    if (!p) return {};
    // The colour is fetched once, so that the three channels come from the same reading.
    const ColorValue c = p->GetColor();
    return {c.red, c.green, c.blue};
}

// Every field is looked up and locked on its own. A link that has gone affects its own field only,
// but the fields are not one snapshot: a property that changes meanwhile may show beside older
// values of others.
PrinterParameterValues PrinterParameterBlock::ReadValues() const {
    PrinterParameterValues v;
    v.generalSetting = UInt(ep::ParameterBlockCode);
    v.substrateMediaType = UInt(ep::SubstrateMediaType);
    v.substrateYNumber = UInt(ep::SubstrateYNumber);
    v.substrateIsGapSensed = Bool(ep::SubstrateIsGapSensed);
    v.substrateIsEdgeNotched = Bool(ep::SubstrateIsEdgeNotched);
    v.substrateIsCenterNotched = Bool(ep::SubstrateIsCenterNotched);
    v.substrateRotation = UInt(ep::SubstrateRotation);
    v.substratePartsAcross = UInt(ep::SubstratePartsAcross);
    v.substrateLabelLinerOffsetA = UInt(ep::SubstrateLabelLinerOffsetA);
    v.substrateLabelLinerOffsetB = UInt(ep::SubstrateLabelLinerOffsetB);
    v.substrateWidth = UInt(ep::SubstrateWidth);
    v.substratePrintableWidth = UInt(ep::SubstratePrintableWidth);
    v.substrateHeight = UInt(ep::SubstrateHeight);
    v.substratePrintableHeight = UInt(ep::SubstratePrintableHeight);
    v.substrateLinerWidth = UInt(ep::SubstrateLinerWidth);
    v.substrateVerticalGap = UInt(ep::SubstrateVerticalGap);
    v.substrateHorizontalGap = UInt(ep::SubstrateHorizontalGap);
    v.substrateNotchToNotch = UInt(ep::SubstrateNotchToNotch);
    v.substrateXOffset = UInt(ep::SubstrateXOffset);
    v.substrateYOffset = UInt(ep::SubstrateYOffset);
    v.substrateRemaining = UInt(ep::SubstrateRemaining);
    v.substrateAvailable = UInt(ep::SubstrateAvailable);
    v.substrateLabelRibbon = UInt(ep::SubstrateLabelRibbon);
    v.substrateSecondaryRibbon = UInt(ep::SubstrateSecondaryRibbon);
    v.ostrelSubstrateVersion = UInt(ep::OstrelSubstrateVersion);
    v.substratePartNumber = Text(ep::SubstratePartNumber);
    v.substrateLabelColor = Colour(ep::SubstrateLabelColor);
    v.substrateIsInvalid = Bool(ep::SubstrateIsInvalid);
    v.ribbonColor = Colour(ep::RibbonColor);
    v.ribbonWidth = UInt(ep::RibbonWidth);
    v.ribbonRemainingMils = UInt(ep::RibbonRemainingMils);
    v.ribbonAvailableInches = UInt(ep::RibbonAvailableInches);
    v.ribbonType = UInt(ep::RibbonType);
    v.ribbonYNumber = UInt(ep::RibbonYNumber);
    v.ostrelRibbonVersion = UInt(ep::OstrelRibbonVersion);
    v.ribbonPartNumber = Text(ep::RibbonPartNumber);
    v.ribbonIsInvalid = Bool(ep::RibbonIsInvalid);
    return v;
}

// The copy has no bound of its own: record must have room for the whole built record. Write passes
// a buffer of kPrinterParameterBlockSize bytes.
void PrinterParameterBlock::Build(std::uint8_t* record) const {
    const auto bytes = BuildPrinterParameterRecord(ReadValues());
    std::copy(bytes.begin(), bytes.end(), record);
}

PrinterQueryHandler::PrinterQueryHandler(std::shared_ptr<ByteStream> connection,
                                         std::shared_ptr<PrinterParameterBlock> block)
    : ForwardingStream(std::move(connection)), block_(std::move(block)), request_(std::make_shared<MemoryPipeStream>()) {
    const auto stream = Handled();
    std::uint8_t byte = 0;
    bool afterEscape = false;
    // Taken byte by byte, so that nothing behind the query is lost to a later reader. The loop
    // ends after the byte that follows a kEscape, at a kQueryParameters, or when the stream gives
    // no more. With a byte 0 ahead of kEscape and kQueryParameters, three bytes are taken.
    while (stream->Read(&byte, 1) == 1) {
        if (afterEscape || byte == qpx::kQueryParameters) break;
        afterEscape = byte == qpx::kEscape;
    }
}

// The first call puts a get request for a single property into the pipe, and this and later calls
// drain it, in pieces if count is small. One property is enough to draw a reply, because Write
// takes the record from the block and not from the reply.
std::int32_t PrinterQueryHandler::Read(void* buffer, std::int32_t count) {
    if (!requestSent_) {
        requestSent_ = true;
        ProtocolMessage request;
        request.AddGetRequests({PropertyRequestItem{FirmwareDriver(), ep::SubstrateMediaType.group.identifier,
                                                    ep::SubstrateMediaType.identifier}});
        request.Serialize(*request_);
        // Nothing more will come: a read past the request ends at once.
        request_->Close();
    }
    return request_->Read(buffer, count);
}

// The bytes passed in are ignored: a call is only the sign that an answer is due, and each call
// sends a whole record. The buffer starts zeroed, so without a block the host still gets a record
// of full length.
std::int32_t PrinterQueryHandler::Write(const void*, std::int32_t count) {
    std::uint8_t record[kPrinterParameterBlockSize] = {};
    if (block_) block_->Build(record);
    const std::int32_t written = Handled()->Write(record, static_cast<std::int32_t>(sizeof record));
    // The caller is told about its own bytes, not the record's: a write of 10 bytes returns 10
    // once the whole record is out. A record sent only in part counts as a failure.
    return written == static_cast<std::int32_t>(sizeof record) ? count : kStreamFailed;
}

std::uint32_t PrinterQueryHandlerFactory::Probe(const std::shared_ptr<PeekStream>& stream) {
    std::uint8_t window[kProbeBytes];
    const std::int32_t n = stream->ReadPeeked(window, kProbeBytes);
    // The mark is two bytes long, hence i + 1: with n = 5, i runs from 0 to 3, and with n at 1 or
    // below the loop does not run. A kEscape in the last peeked byte is therefore no match.
    for (std::int32_t i = 0; i + 1 < n; ++i)
        if (window[i] == qpx::kEscape && window[i + 1] == qpx::kQueryParameters) return static_cast<std::uint32_t>(i);
    return kNoMatch;
}

std::shared_ptr<DataHandler> PrinterQueryHandlerFactory::Create(const std::shared_ptr<PeekStream>& stream) {
    // Making the handler already reads the query from the stream. The block is shared by all
    // handlers made here.
    return std::make_shared<PrinterQueryHandler>(stream, block_);
}
