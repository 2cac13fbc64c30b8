/*
 * Converts the Permissions flags to and from the signed integer of the /P entry. Both directions
 * loop over one table that pairs each flag with its bit, so they can't disagree about a position.
 */
#include "platform/pdf/permissions.h"

#include <array>

namespace ravelin::pdf {

namespace {

// Bit numbers (1-based, as the PDF format counts them) of each permission.
struct PermissionBit {
    bool Permissions::*flag;
    int bit;
};

constexpr std::array<PermissionBit, 8> kBits = {{
    {&Permissions::print, 3},
    {&Permissions::change, 4},
    {&Permissions::copy, 5},
    {&Permissions::add_notes, 6},
    {&Permissions::fill_fields, 9},
    {&Permissions::copy_accessibility, 10},
    {&Permissions::assemble, 11},
    {&Permissions::print_full, 12},
}};

// Bit 3 becomes 1u << 2, which is 4; bit 0 would shift by -1 and is not allowed.
constexpr unsigned mask(int bit)
{
    return 1u << (bit - 1);
}

// Bits 1-2 must be 0, bits 7-8 and 13-32 must be 1.
constexpr unsigned kReservedOnes = ~0u & ~(mask(1) | mask(2)) & ~(mask(3) | mask(4) | mask(5) | mask(6))
                                   & ~(mask(9) | mask(10) | mask(11) | mask(12));

} // namespace

int encode_permissions(const Permissions& permissions)
{
    unsigned code = kReservedOnes;
    for (const PermissionBit& entry : kBits)
        if (permissions.*entry.flag)
            code |= mask(entry.bit);
    // Bits 13 to 32 are set, so the result is negative: with nothing allowed it is 0xFFFFF0C0, or
    // -3904.
    return static_cast<int>(code);
}

Permissions decode_permissions(int code)
{
    Permissions permissions;
    for (const PermissionBit& entry : kBits)
        permissions.*entry.flag = (static_cast<unsigned>(code) & mask(entry.bit)) != 0;
    return permissions;
}

} // namespace ravelin::pdf
