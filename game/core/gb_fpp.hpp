#pragma once
// The third shared namespace holds one utility class that has no members yet.

namespace GBPSP {

class GBFpp {};

}  // namespace GBPSP
