// One byte in or out of an I/O port: how the parallel-port ICE interface
// reaches its port. The program has no backend for it (the interface is
// kept but unused); tests give a simulated port.
#pragma once

#include <cstdint>

namespace debugger {

class LptPortIo {
public:
    virtual ~LptPortIo() = default;
    virtual std::uint8_t In(std::uint16_t port) = 0;
    virtual void Out(std::uint16_t port, std::uint8_t value) = 0;
};

// The registers of a parallel port at `base`.
struct LptRegisters {
    std::uint16_t base;
    std::uint16_t Data() const { return base; }
    std::uint16_t Status() const { return static_cast<std::uint16_t>(base + 1); }
    std::uint16_t Control() const { return static_cast<std::uint16_t>(base + 2); }
    std::uint16_t EppData() const { return static_cast<std::uint16_t>(base + 3); }
    std::uint16_t ExtendedControl() const { return static_cast<std::uint16_t>(base + 0x402); }
};

} // namespace debugger
