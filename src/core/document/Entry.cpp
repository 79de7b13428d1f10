#include "document/Entry.h"

#include "base/Clock.h"

namespace kesora {

EntryPtr CreateEntry()
{
    auto entry = std::make_shared<Entry>();
    entry->dateTime = currentTime();
    return entry;
}

} // namespace kesora
