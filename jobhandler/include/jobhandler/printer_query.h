#pragma once
// The printer query: a host sends ESC "I" and gets the 207-byte printer
// parameter block, built from the print engine's properties at the moment
// of the answer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/memory_pipe.h"
#include "framework/property.h"
#include "jobhandler/data_handler.h"
#include "jobhandler/forwarding_stream.h"
#include "jobhandler/printer_parameter_record.h"

class PropertySession;

class PrinterParameterBlock {
public:
    // Links by property identifier; a link that is empty or gone reads as
    // 0, false, black or empty text.
    using Links = std::map<std::string, std::weak_ptr<Property>, std::less<>>;

    explicit PrinterParameterBlock(Links links) : links_(std::move(links)) {}

    // Asks the print engine for every property of the block, one after the
    // other (1000 ms each), through the session's remote property client.
    static std::shared_ptr<PrinterParameterBlock> Request(const std::shared_ptr<PropertySession>& session,
                                                          std::uint32_t timeoutMs = 1000);

    PrinterParameterValues ReadValues() const;
    // Fills the 207 bytes from the current values.
    void Build(std::uint8_t* record) const;

private:
    std::uint32_t UInt(const VocabularyProperty& property) const;
    bool Bool(const VocabularyProperty& property) const;
    std::string Text(const VocabularyProperty& property) const;
    RgbColour Colour(const VocabularyProperty& property) const;
    std::shared_ptr<Property> Find(const VocabularyProperty& property) const;

    Links links_;
};

// Answers one query. Its read side gives the property peer a get request
// for the engine's "Substrate Media Type"; whatever the peer answers, the
// answer that goes to the host is the parameter block.
class PrinterQueryHandler : public ForwardingStream {
public:
    // Consumes the query from the connection: ESC "I" and what precedes it.
    PrinterQueryHandler(std::shared_ptr<ByteStream> connection, std::shared_ptr<PrinterParameterBlock> block);

    std::int32_t Read(void* buffer, std::int32_t count) override;
    // Sends the block instead of the data: the count given, or
    // kStreamFailed when the connection did not take all 207 bytes.
    std::int32_t Write(const void* data, std::int32_t count) override;

private:
    std::shared_ptr<PrinterParameterBlock> block_;
    std::shared_ptr<MemoryPipeStream> request_;
    bool requestSent_ = false;
};

class PrinterQueryHandlerFactory : public DataHandlerFactory {
public:
    static constexpr std::uint32_t kProbeBytes = 32;

    explicit PrinterQueryHandlerFactory(std::shared_ptr<PrinterParameterBlock> block) : block_(std::move(block)) {}

    std::uint32_t Probe(const std::shared_ptr<PeekStream>& stream) override;
    std::shared_ptr<DataHandler> Create(const std::shared_ptr<PeekStream>& stream) override;
    std::uint32_t HeaderLength() const override { return 2; }

private:
    std::shared_ptr<PrinterParameterBlock> block_;
};
