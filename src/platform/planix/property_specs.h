// Which property ids each kind of object has, with their types and defaults.
// Properties with a rule of their own (ids, names, colours, derived values)
// are handled by the property modules and are not listed here.
#pragma once

#include "value.h"

namespace planix {

enum class Access { ReadWrite, ReadOnly };

struct PropSpec {
    int id;
    PropType type;
    double default_number = 0;  // Int, Float and Bool defaults
    int target_kind = 0;        // Handle: the PX_OBJ_... it refers to
    bool non_negative = false;
};

// Listed properties of an entity kind (common ones included); nullptr when
// the kind has no such property.
const PropSpec* entity_spec(int entity_type, int id);
// Listed properties of a table object kind (PX_OBJ_...).
const PropSpec* table_spec(int kind, int id);
// A fitted text (kind 111) answers the ids of kind 110 too; its own ids map
// to the shared value here.
int shared_text_id(int entity_type, int id);

Value default_value(const PropSpec& spec);

// Alignment codes: texts 0..8, 11 (aligned) and 12 (fitted); multiline texts 0..8.
bool valid_text_alignment(int64_t code);
bool valid_mtext_alignment(int64_t code);

}  // namespace planix
