// The ICE register table: the 91 rows of the emulator's data-space bytes
// 128..218 (program counter and call nibbles, voice addresses, then the
// I/O registers 0..55 from row 35 on). The rows are made once and reset in
// place, so a view holding a row never sees it go; values are atomic, as
// the run thread refreshes them while the GUI thread reads.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <deque>

namespace debugger {

class IceRegister {
public:
    IceRegister(uint32_t id, std::string name) : id_(id), name_(std::move(name)) {}
    uint32_t GetId() const { return id_; }
    const std::string& GetName() const { return name_; }
    uint32_t GetValue() const { return value_.load(std::memory_order_relaxed); }
    void SetValue(uint32_t value) { value_.store(value, std::memory_order_relaxed); }

private:
    uint32_t id_;
    std::string name_;
    std::atomic<uint32_t> value_{0};
};

class IceRegisterTable {
public:
    static constexpr uint32_t kFirstId = 128;
    static constexpr size_t kRows = 91;
    static constexpr size_t kFirstIoRow = 35; // I/O register i is row i + 35

    // Makes the rows the first time; afterwards every value goes back to 0.
    void Build();
    bool Built() const { return built_.load(std::memory_order_acquire); }
    // The rows in order; empty until built.
    const std::deque<IceRegister>& Rows() const { return rows_; }
    // The row of a data-space id (128..218); nothing before the build.
    IceRegister* FindById(uint32_t id);
    // Every row takes the byte at its id of a data-space read from address 0.
    void TakeDataSpace(const uint8_t* bytes, size_t count);

private:
    std::deque<IceRegister> rows_;
    std::atomic<bool> built_{false};
};

} // namespace debugger
