/*
 * Reports the machine as reachable unless Qt's network information, with its backend loaded on
 * first use, says Disconnected.
 */
#include "platform/net/fetch/network_reachability.h"

#include <QNetworkInformation>

bool NetworkReachable()
{
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    const QNetworkInformation *information = QNetworkInformation::instance();
    // Unknown and any other state count as reachable.
    return !information || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}
