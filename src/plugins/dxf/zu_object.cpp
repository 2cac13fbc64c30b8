/*
 * Links objects into the owning list and deletes them, keeping both ends and the count in step.
 */
#include "plugins/dxf/zu_object.h"

namespace kestrel {

void CZuList::append(CZuObject* object)
{
    object->prev = last_;
    object->next = nullptr;
    if (last_)
        last_->next = object;
    else
        first_ = object;
    last_ = object;
    ++size_;
}

void CZuList::clear()
{
    CZuObject* at = first_;
    while (at) {
        // Read before the delete, which destroys the link too.
        CZuObject* next = at->next;
        delete at;
        at = next;
    }
    first_ = last_ = current = nullptr;
    size_ = 0;
}

} // namespace kestrel
