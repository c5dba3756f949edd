#include "target_access/access_target_values.h"

namespace debugger {

uint32_t AccessTargetValues::ReadTargetValue(uint32_t address, std::string* name, uint32_t& attribute)
{
    if (beforeRead_)
        beforeRead_();
    return access_.ReadTargetValue(address, name, &attribute);
}

uint32_t AccessTargetValues::ReadRamCell(uint32_t index, uint32_t& mark)
{
    if (beforeRead_)
        beforeRead_();
    int32_t value = 0;
    int32_t operation = kWindowRead;
    patches_.RamWindowAccessor(index, &value, &operation);
    mark = static_cast<uint32_t>(operation);
    return static_cast<uint32_t>(value);
}

} // namespace debugger
