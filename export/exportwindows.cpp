/*
 * Registers a factory that builds the Austrian System Champion joker dialog when the shell asks
 * for that window kind.
 */
#include "exportwindows.h"

#include "pcsoptionsdialog.h"
#include "poolsdocument.h"
#include "windowregistry.h"

void registerexportwindows() {
    registerwindowfactory(WindowKind::AustrianSystemChampion,
                          [](const WindowRequest& request) -> wxObject* {
                              auto* document = dynamic_cast<PoolsDocument*>(request.document);
                              // A request whose document is not a PoolsDocument yields no window.
                              if (!document)
                                  return nullptr;
                              return new AustrianSystemChampionDialog(document, request.parent);
                          });
}
