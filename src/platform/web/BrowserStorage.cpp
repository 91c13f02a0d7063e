/*
 * Asks the page to persist the data folder when the store's revision differs from the one recorded
 * at the last request.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include "platform/store/SettingsStore.h"

EM_JS(void, cf_persist_data, (), { Module.cfStorage.persist(); });

namespace cf {

void BrowserStorage::PersistIfChanged(const SettingsStore& store) {
    if (store.Revision() != persistedRevision_) {
        Persist(store);
    }
}

void BrowserStorage::Persist(const SettingsStore& store) {
    persistedRevision_ = store.Revision();
    cf_persist_data();
}

}  // namespace cf
