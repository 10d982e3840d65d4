/*
 * Registers one factory for each analysis window kind with the window registry. Each factory reads
 * the document from its WindowRequest and first checks that it is a PoolsDocument. On any other
 * document the factory returns null and builds no frame. Otherwise it builds the matching frame
 * from the request's fields.
 */
#include "analysiswindows.h"

#include "calculationframe.h"
#include "chartsframe.h"
#include "poolsdocument.h"
#include "potentialframe.h"
#include "statisticsframe.h"
#include "windowregistry.h"

void registeranalysiswindows() {
    registerwindowfactory(WindowKind::Calculation, [](const WindowRequest& request) -> wxObject* {
        auto* document = dynamic_cast<PoolsDocument*>(request.document);
        if (!document)
            return nullptr;
        // The cast fixes the base through which the new frame converts to the wxObject pointer
        // that the factory returns.
        return static_cast<ToolFrame*>(
            new CalculationFrame(document, request.listposition, request.parent, request.id,
                                 request.title, request.position, request.size));
    });
    registerwindowfactory(WindowKind::Statistics, [](const WindowRequest& request) -> wxObject* {
        auto* document = dynamic_cast<PoolsDocument*>(request.document);
        if (!document)
            return nullptr;
        return static_cast<ToolFrame*>(new StatisticsFrame(
            document, request.parent, request.id, request.title, request.position, request.size));
    });
    registerwindowfactory(WindowKind::Potential, [](const WindowRequest& request) -> wxObject* {
        auto* document = dynamic_cast<PoolsDocument*>(request.document);
        if (!document)
            return nullptr;
        // PotentialFrame takes only the title, parent, document and position, so the request's id
        // and size go unused here.
        return static_cast<ToolFrame*>(
            new PotentialFrame(request.title, request.parent, document, request.position));
    });
    // One loop registers Charts with decimation false and Decimation with true. The lambda
    // captures the flag by value, so each factory keeps its own flag.
    for (const bool decimation : {false, true})
        registerwindowfactory(decimation ? WindowKind::Decimation : WindowKind::Charts,
                              [decimation](const WindowRequest& request) -> wxObject* {
                                  auto* document = dynamic_cast<PoolsDocument*>(request.document);
                                  if (!document)
                                      return nullptr;
                                  return static_cast<ToolFrame*>(new ChartsFrame(
                                      document, request.parent, request.id, request.title,
                                      request.position, request.size, decimation));
                              });
}
