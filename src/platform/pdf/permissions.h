#pragma once

// What a reader of an encrypted file may do without the owner password, as
// EncodePermissions packs it: the permission bits of the PDF /P entry
// (standard security handler, revision 3).

namespace ravelin::pdf {

struct Permissions {
    bool print = false;
    bool copy = false;
    bool change = false;
    bool add_notes = false;
    bool fill_fields = false;
    bool copy_accessibility = false;
    bool assemble = false;
    bool print_full = false;
};

// The /P value: the allowed bits set, every reserved bit as the format wants it.
int encode_permissions(const Permissions& permissions);
Permissions decode_permissions(int code);

} // namespace ravelin::pdf
