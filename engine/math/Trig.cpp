#include "engine/math/Trig.h"

#include <cmath>
#include <limits>

namespace rr::math {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kQuarterPi = 0.78539816339744830962;
// pi / 2 split so that k * kHalfPiHigh is exact for the multiples the game meets.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 0.63661977236758134308;

/// sin and cos of r for |r| <= pi / 4 by their series: 9 terms leave an error far below a
/// float's last bit.
double SinSeries(double r) {
    const double r2 = r * r;
    double term = r;
    double sum = r;
    for (int n = 1; n <= 9; ++n) {
        term = -term * r2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum = sum + term;
    }
    return sum;
}

double CosSeries(double r) {
    const double r2 = r * r;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 9; ++n) {
        term = -term * r2 / static_cast<double>((2 * n - 1) * (2 * n));
        sum = sum + term;
    }
    return sum;
}

/// x = quadrant * pi / 2 + r, with |r| <= pi / 4 (for the angles a game meets).
struct Reduced {
    long long quadrant;
    double r;
};

Reduced Reduce(double x) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    return {static_cast<long long>(k), (x - k * kHalfPiHigh) - k * kHalfPiLow};
}

double SinD(double x) {
    const Reduced red = Reduce(x);
    switch (red.quadrant & 3) {
        case 0:
            return SinSeries(red.r);
        case 1:
            return CosSeries(red.r);
        case 2:
            return -SinSeries(red.r);
        default:
            return -CosSeries(red.r);
    }
}

double CosD(double x) {
    const Reduced red = Reduce(x);
    switch (red.quadrant & 3) {
        case 0:
            return CosSeries(red.r);
        case 1:
            return -SinSeries(red.r);
        case 2:
            return -CosSeries(red.r);
        default:
            return SinSeries(red.r);
    }
}

/// atan(t) for |t| <= tan(pi / 24) ~ 0.1317 by its series: 9 terms suffice in double.
double AtanSeries(double t) {
    const double t2 = t * t;
    double power = t;
    double sum = t;
    for (int n = 1; n <= 9; ++n) {
        power = -power * t2;
        sum = sum + power / static_cast<double>(2 * n + 1);
    }
    return sum;
}

double AtanD(double x) {
    if (std::isnan(x))
        return x;
    const bool negative = x < 0.0;
    double a = negative ? -x : x;
    double offset = 0.0;
    if (a > 1.0) {  // atan(a) = pi / 2 - atan(1 / a)
        a = 1.0 / a;
        offset = kHalfPi;
    }
    // Step a down to |t| <= tan(pi / 24): atan(a) = c + atan((a - tan c) / (1 + a tan c)),
    // with c one of the multiples of pi / 12 whose tangents are exact enough to tabulate.
    static constexpr double kTan[] = {0.0, 0.26794919243112270647, 0.57735026918962576451, 1.0};
    static constexpr double kAngle[] = {0.0, kPi / 12.0, kPi / 6.0, kQuarterPi};
    int i = 0;
    if (a > 0.13165249758739585347)
        i = 1;
    if (a > 0.41421356237309504880)
        i = 2;
    if (a > 0.76732698797895983896)
        i = 3;
    const double t = (a - kTan[i]) / (1.0 + a * kTan[i]);
    double result = kAngle[i] + AtanSeries(t);
    if (offset != 0.0)
        result = offset - result;
    return negative ? -result : result;
}

}  // namespace

float Sin(float radians) {
    if (!std::isfinite(radians))
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(SinD(radians));
}

float Cos(float radians) {
    if (!std::isfinite(radians))
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(CosD(radians));
}

float Tan(float radians) {
    if (!std::isfinite(radians))
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(SinD(radians) / CosD(radians));
}

float Atan(float x) {
    return static_cast<float>(AtanD(x));
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y))
        return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f) {
        if (y == 0.0f)
            return std::signbit(x) ? static_cast<float>(std::copysign(kPi, y))
                                   : std::copysign(0.0f, y);
        return static_cast<float>(y > 0.0f ? kHalfPi : -kHalfPi);
    }
    const double base = AtanD(static_cast<double>(y) / static_cast<double>(x));
    if (x > 0.0f)
        return static_cast<float>(base);
    return static_cast<float>(std::signbit(y) ? base - kPi : base + kPi);
}

float Acos(float x) {
    const double c = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(x)));
    const double s = std::sqrt((1.0 - c) * (1.0 + c));
    if (c == 0.0)
        return static_cast<float>(kHalfPi);
    const double base = AtanD(s / c);
    return static_cast<float>(c > 0.0 ? base : base + kPi);
}

Quat AngleAxis(float radians, Vec3 axis) {
    const double half = 0.5 * static_cast<double>(radians);
    const auto s = static_cast<float>(SinD(half));
    return Quat(static_cast<float>(CosD(half)), axis.x * s, axis.y * s, axis.z * s);
}

Quat EulerRadians(Vec3 radians) {
    // The same products as glm's quaternion-from-Euler constructor, in its order.
    const Vec3 half = radians * 0.5f;
    const Vec3 c(Cos(half.x), Cos(half.y), Cos(half.z));
    const Vec3 s(Sin(half.x), Sin(half.y), Sin(half.z));
    return Quat(c.x * c.y * c.z + s.x * s.y * s.z, s.x * c.y * c.z - c.x * s.y * s.z,
                c.x * s.y * c.z + s.x * c.y * s.z, c.x * c.y * s.z - s.x * s.y * c.z);
}

Quat Slerp(Quat a, Quat b, float t) {
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    // Nearly the same rotation: a straight blend avoids dividing by a vanishing sine.
    if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon())
        return Quat(glm::mix(a.w, b.w, t), glm::mix(a.x, b.x, t), glm::mix(a.y, b.y, t),
                    glm::mix(a.z, b.z, t));
    const float angle = Acos(cosTheta);
    const float sinAngle = Sin(angle);
    return (Sin((1.0f - t) * angle) * a + Sin(t * angle) * b) / sinAngle;
}

}  // namespace rr::math

namespace rr {

Quat EulerDegrees(Vec3 degrees) {
    return math::EulerRadians(glm::radians(degrees));
}

}  // namespace rr

namespace rr::math {

Mat4 PerspectiveLH(float verticalRadians, float aspect, float near, float far) {
    const float tanHalf = Tan(verticalRadians / 2.0f);
    Mat4 m(0.0f);
    m[0][0] = 1.0f / (aspect * tanHalf);
    m[1][1] = 1.0f / tanHalf;
    m[2][2] = (far + near) / (far - near);
    m[2][3] = 1.0f;
    m[3][2] = -(2.0f * far * near) / (far - near);
    return m;
}

}  // namespace rr::math
