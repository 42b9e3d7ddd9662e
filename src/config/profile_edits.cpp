#include "config/profile_edits.h"

#include <vector>

#include "config/byte_order_mark.h"
#include "config/profile_syntax.h"

namespace telvar {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendKeyLine(std::string& out, std::string_view key, std::string_view value) {
    out.append(key).append("=").append(value).append(kLineEnd);
}

bool EndsWithLineEnd(const std::string& text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// A write whose lines would not read back as one key line of its own name (or one header of its
// section) changes what the writes after it find, so the batch is done one write at a time.
bool ShiftsLaterWrites(const ProfileWrite& write) {
    const auto breaksLines = [](std::string_view text) {
        return text.find('\r') != std::string_view::npos ||
               text.find('\n') != std::string_view::npos;
    };
    const std::string_view key = TrimBlanks(write.key);
    return breaksLines(write.section) || breaksLines(write.key) || breaksLines(write.value) ||
           write.section.find(']') != std::string_view::npos ||
           key.find('=') != std::string_view::npos ||
           (!key.empty() && (key.front() == ';' || key.front() == '['));
}

// A key to write: the spelling of its first write and the value of its last.
struct PendingKey {
    std::string_view name;
    std::string_view value;
    bool written = false;
};

struct PendingSection {
    std::string_view name;
    std::vector<PendingKey> keys;
    bool met = false;
};

template <typename Named>
Named* FindNamed(std::vector<Named>& items, std::string_view name) {
    for (Named& item : items) {
        if (NamesEqual(item.name, name)) {
            return &item;
        }
    }
    return nullptr;
}

std::vector<PendingSection> GroupBySection(std::span<const ProfileWrite> writes) {
    std::vector<PendingSection> sections;
    for (const ProfileWrite& write : writes) {
        const std::string_view sectionName = TrimBlanks(write.section);
        PendingSection* section = FindNamed(sections, sectionName);
        if (section == nullptr) {
            section = &sections.emplace_back(PendingSection{sectionName, {}, false});
        }
        const std::string_view keyName = TrimBlanks(write.key);
        if (PendingKey* key = FindNamed(section->keys, keyName)) {
            key->value = write.value;
        } else {
            section->keys.push_back({keyName, write.value, false});
        }
    }
    return sections;
}

// Copies the lines through, replacing the first line of each written key in the first section
// of its name, and slips the keys the section lacks in after its last key line.
class WritePass {
public:
    WritePass(std::string_view bytes, std::vector<PendingSection>& sections)
        : bytes_(bytes), sections_(sections) {
        out_.reserve(bytes.size() + 64 * sections.size());
    }

    std::string Run() {
        // A byte-order mark stays where it is, in front of whatever the first line becomes.
        const std::size_t first = ByteOrderMarkLength(bytes_);
        out_.append(bytes_.substr(0, first));
        for (std::size_t pos = first; pos < bytes_.size();) {
            const LineSpan span = LineAt(bytes_, pos);
            Take(span, ParseLine(bytes_.substr(span.begin, span.contentEnd - span.begin)));
            pos = span.next;
        }
        CloseSection();
        AppendMissingSections();
        return std::move(out_);
    }

private:
    void Take(const LineSpan& span, const ProfileLine& line) {
        if (line.kind == LineKind::kSection) {
            CloseSection();
            current_ = FindNamed(sections_, line.name);
            current_ = (current_ != nullptr && !current_->met) ? current_ : nullptr;
            Copy(span);
            if (current_ != nullptr) {
                current_->met = true;
                MarkInsertionPoint(span.HasLineEnd());
            }
        } else if (line.kind == LineKind::kKey && current_ != nullptr) {
            PendingKey* key = FindNamed(current_->keys, line.name);
            if (key != nullptr && !key->written) {
                key->written = true;
                AppendKeyLine(out_, line.name, key->value);
                MarkInsertionPoint(true);
            } else {
                Copy(span);
                MarkInsertionPoint(span.HasLineEnd());
            }
        } else {
            Copy(span);
        }
    }

    void Copy(const LineSpan& span) {
        out_.append(bytes_.substr(span.begin, span.next - span.begin));
    }

    void MarkInsertionPoint(bool lineEnded) {
        insertAt_ = out_.size();
        insertionNeedsLineEnd_ = !lineEnded;
    }

    void CloseSection() {
        if (current_ == nullptr) {
            return;
        }
        std::string added = insertionNeedsLineEnd_ ? std::string(kLineEnd) : std::string();
        const std::size_t prefix = added.size();
        AppendUnwrittenKeys(*current_, added);
        if (added.size() > prefix) {
            out_.insert(insertAt_, added);
        }
        current_ = nullptr;
    }

    void AppendMissingSections() {
        for (PendingSection& section : sections_) {
            if (section.met) {
                continue;
            }
            if (!out_.empty() && !EndsWithLineEnd(out_)) {
                out_.append(kLineEnd);
            }
            out_.append("[").append(section.name).append("]").append(kLineEnd);
            AppendUnwrittenKeys(section, out_);
        }
    }

    static void AppendUnwrittenKeys(PendingSection& section, std::string& out) {
        for (PendingKey& key : section.keys) {
            if (!key.written) {
                key.written = true;
                AppendKeyLine(out, key.name, key.value);
            }
        }
    }

    std::string_view bytes_;
    std::vector<PendingSection>& sections_;
    std::string out_;
    PendingSection* current_ = nullptr;
    std::size_t insertAt_ = 0;
    bool insertionNeedsLineEnd_ = false;
};

// A lone CR ends a line; once the lines after it are deleted, it may meet an LF and end the next
// deletion's line with it, so deletions in such a file are done one at a time.
bool HasLoneCarriageReturn(std::string_view bytes) {
    for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
         cr = bytes.find('\r', cr + 1)) {
        if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n') {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string WithTextsWritten(std::string_view bytes, std::span<const ProfileWrite> writes) {
    bool oneAtATime = false;
    for (const ProfileWrite& write : writes) {
        oneAtATime = oneAtATime || ShiftsLaterWrites(write);
    }
    if (oneAtATime && writes.size() > 1) {
        std::string result(bytes);
        for (const ProfileWrite& write : writes) {
            result = WithTextsWritten(result, std::span(&write, 1));
        }
        return result;
    }
    std::vector<PendingSection> sections = GroupBySection(writes);
    return WritePass(bytes, sections).Run();
}

std::string WithSectionsDeleted(std::string_view bytes,
                                std::span<const std::string_view> sections) {
    if (sections.size() > 1 && HasLoneCarriageReturn(bytes)) {
        std::string result(bytes);
        for (const std::string_view& section : sections) {
            result = WithSectionsDeleted(result, std::span(&section, 1));
        }
        return result;
    }
    // Deleting a name n times removes its first n sections.
    struct Deletion {
        std::string_view name;
        int remaining = 0;
    };
    std::vector<Deletion> deletions;
    for (const std::string_view section : sections) {
        Deletion* known = FindNamed(deletions, TrimBlanks(section));
        if (known == nullptr) {
            known = &deletions.emplace_back(Deletion{TrimBlanks(section), 0});
        }
        ++known->remaining;
    }
    std::string out;
    out.reserve(bytes.size());
    bool deleting = false;
    const std::size_t first = ByteOrderMarkLength(bytes);
    out.append(bytes.substr(0, first));
    for (std::size_t pos = first; pos < bytes.size();) {
        const LineSpan span = LineAt(bytes, pos);
        pos = span.next;
        const ProfileLine line = ParseLine(bytes.substr(span.begin, span.contentEnd - span.begin));
        if (line.kind == LineKind::kSection) {
            Deletion* deletion = FindNamed(deletions, line.name);
            deleting = deletion != nullptr && deletion->remaining > 0;
            if (deleting) {
                --deletion->remaining;
                continue;
            }
        } else if (line.kind == LineKind::kKey && deleting) {
            continue;
        }
        out.append(bytes.substr(span.begin, span.next - span.begin));
    }
    return out;
}

}  // namespace telvar
