// The station's spool: records on its own disk until the store has them. One file per record,
// written whole and flushed to the disk before it is named, so a power cut leaves either the whole
// record or nothing; named by the time it was made, so that records are delivered in order.
// Several stations on one machine may share a spool: whoever delivers a record first removes it,
// and the store keeps a record delivered twice once.
#pragma once

#include "records/phone_record.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TRecordSpool {
public:
    explicit TRecordSpool(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    // Makes the folder (the owner alone may read it); false with `why` when it cannot be made.
    [[nodiscard]] bool Prepare(std::string& why) const;

    // Writes the record and flushes it to the disk; empty, or why it could not.
    [[nodiscard]] std::string Add(const TPhoneRecord& record) const;

    // The spooled records' files, oldest first.
    [[nodiscard]] std::vector<std::filesystem::path> Waiting() const;

    enum class TReadKind : std::uint8_t { Record, Gone, Bad };
    struct TRead {
        TReadKind kind = TReadKind::Gone;
        TPhoneRecord record; // for Record
        std::string why;     // for Bad
    };
    // The record in `file`. Gone: another station sharing the spool delivered it. Bad: the file
    // cannot be read as a record; it is moved aside as "<name>.bad", so that it never blocks the
    // records behind it.
    [[nodiscard]] TRead Read(const std::filesystem::path& file) const;

    // The record has reached the store.
    void Remove(const std::filesystem::path& file) const;

    [[nodiscard]] const std::filesystem::path& Folder() const { return m_Folder; }

private:
    std::filesystem::path m_Folder;
};

// $XDG_STATE_HOME/m640/spool, or ~/.local/state/m640/spool.
[[nodiscard]] std::filesystem::path DefaultSpoolFolder();
