#pragma once
// Small numeric helpers of the flight models.
namespace flight {

// -1, 0 or +1.
constexpr float signum(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
// num/den, or `fallback` when den is zero: zero speed or an unauthored area never divides by zero.
constexpr float safeRatio(float num, float den, float fallback) { return den != 0 ? num / den : fallback; }

}  // namespace flight
