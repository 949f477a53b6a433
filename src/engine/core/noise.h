#pragma once
// Smooth two-dimensional gradient noise: values change continuously with the inputs and stay
// about 0 to 1 (0.5 on every whole-number grid point), the same for the same inputs on every run.

namespace engine {

float PerlinNoise(float x, float y);

}  // namespace engine
