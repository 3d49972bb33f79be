/*
 * Wraps one SQLite statement through prepare, bind, step and read. Binding returns the object so
 * that calls chain; Step then runs the statement row by row, and Int and Text read the row it
 * stopped on. Parameters count from 1, columns from 0.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace dova {

/// One prepared statement of the stand-in's player store, finalised on every way out; errors
/// raise `std::runtime_error` with the owner's name before SQLite's message.
class DevStatement {
public:
    // `owner` is kept as a bare pointer, so its text must outlive the statement.
    DevStatement(sqlite3* db, const char* sql, const char* owner = "player store")
        : db_(db), owner_(owner) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(owner_) + ": " + sqlite3_errmsg(db));
    }
    ~DevStatement() { sqlite3_finalize(stmt_); }
    DevStatement(const DevStatement&) = delete;
    DevStatement& operator=(const DevStatement&) = delete;

    DevStatement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    DevStatement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may die before Step.
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    /// True while a row is there.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string(owner_) + ": " + sqlite3_errmsg(db_));
    }
    [[nodiscard]] std::int64_t Int(int column) const {
        return sqlite3_column_int64(stmt_, column);
    }
    [[nodiscard]] std::string Text(int column) const {
        // Text before bytes: the first call may convert the value, and the length must match the
        // converted form. NULL reads as an empty string.
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3* db_;
    const char* owner_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace dova
