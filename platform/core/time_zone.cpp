/*
 * Lists a zone's UTC offsets over a span from Qt's zone data: first the offset in effect at
 * fromUtc, then each transition up to toUtc. A null out or an empty or unknown zone returns false.
 */
#include "platform/core/time_zone.h"

#include <QDateTime>
#include <QTimeZone>

namespace platform {

bool ZoneOffsets(const std::string& zone, int64_t fromUtc, int64_t toUtc,
                 std::vector<ZoneOffsetChange>* out) {
    if (!out || zone.empty()) return false;
    const QTimeZone tz(QByteArray::fromStdString(zone));
    if (!tz.isValid()) return false;
    const QDateTime from = QDateTime::fromSecsSinceEpoch(fromUtc, Qt::UTC);
    std::vector<ZoneOffsetChange> changes{{fromUtc, tz.offsetFromUtc(from)}};
    if (toUtc > fromUtc && tz.hasTransitions()) {
        const QDateTime to = QDateTime::fromSecsSinceEpoch(toUtc, Qt::UTC);
        // Starting one second later keeps a transition exactly at fromUtc from being listed twice,
        // since the first entry already holds it.
        for (const QTimeZone::OffsetData& change : tz.transitions(from.addSecs(1), to))
            changes.push_back({change.atUtc.toSecsSinceEpoch(), change.offsetFromUtc});
    }
    *out = std::move(changes);
    return true;
}

}  // namespace platform
