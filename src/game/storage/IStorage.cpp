/*
 * Reports a stored record that does not read in one error line; a store may override this to do
 * more.
 */
#include "game/storage/IStorage.h"

#include "engine/core/Log.h"

namespace Tamber::Zemrold {

void IStorage::OnUnreadableRecord(const std::string& id, const std::string& whyNot) const {
  Engine::Log::Error("Stored record \"" + id + "\" does not read as the requested record (" + whyNot +
                     "); using the default");
}

}  // namespace Tamber::Zemrold
