#include "platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include "platform/store/SettingsStore.h"

EM_JS(void, cf_persist_data, (), { Module.cfStorage.persist(); });
EM_JS(int, cf_storage_failing, (), { return Module.cfStorage.failing ? 1 : 0; });
EM_JS(int, cf_storage_lost_store, (),
      { return Module.cfStorage.lost.indexOf("/data/settings.db") >= 0 ? 1 : 0; });

namespace cf {

void BrowserStorage::Opened(SettingsStore& store) {
    if (cf_storage_lost_store() != 0) {
        store.ReportLostCopy();
    }
    store.SetCopyFailing(cf_storage_failing() != 0);
}

void BrowserStorage::PersistIfChanged(SettingsStore& store) {
    store.SetCopyFailing(cf_storage_failing() != 0);
    if (store.Revision() != persistedRevision_) {
        Persist(store);
    }
}

void BrowserStorage::Persist(SettingsStore& store) {
    persistedRevision_ = store.Revision();
    cf_persist_data();
}

}  // namespace cf
