#include "ticketwindows.h"

#include "poolsview.h"
#include "windowregistry.h"

void registerticketwindows() {
    registerwindowfactory(WindowKind::DistributionView,
                          [](const WindowRequest&) -> wxObject* { return new PoolsView; });
}
