#pragma once
namespace pelloria {
// Registers the component types of the daily screens (missions, attendance, the wheel, options).
void RegisterProgressionComponents();
}  // namespace pelloria
