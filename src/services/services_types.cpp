/*
 * Enters this folder's component types in the registry handed in. The rewarded video offer has no
 * entry because it consists of free functions and plain types, not a component.
 */
#include "services/services_types.h"

#include "services/AdShowInterstitial.h"
#include "services/AdsBlackImage.h"
#include "services/AdsInitializer.h"
#include "services/FirebaseInit.h"
#include "services/InAppReviewHandling.h"
#include "services/SideBannerAds.h"

namespace services {

void registerTypes(sb::TypeRegistry& registry) {
    registry.add(sb::typeOf<AdShowInterstitial>());
    registry.add(sb::typeOf<AdsBlackImage>());
    registry.add(sb::typeOf<AdsInitializer>());
    registry.add(sb::typeOf<FirebaseInit>());
    registry.add(sb::typeOf<InAppReviewHandling>());
    registry.add(sb::typeOf<SideBannerAds>());
}

}  // namespace services
