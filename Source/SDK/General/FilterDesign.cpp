#include "FilterDesign.h"

#include <cmath>

const float preQvals[17] = {
    10.0f, 7.692308f, 5.5555553f, 4.166667f, 3.125f, 2.3809524f, 1.7857143f, 1.3333334f,
    1.0f, 0.7692308f, 0.5555556f, 0.41666666f, 0.3125f, 0.23809525f, 0.17857143f, 0.13333334f,
    0.1f
};

namespace
{
    constexpr double pi = 3.14159265358979;

    // Every gain at or below this many decibels is designed as exactly this.
    constexpr double peakGainFloorDb = -100.0;

    void setIdentity (float* c)
    {
        c[0] = 1.0f;
        c[1] = c[2] = c[3] = c[4] = 0.0f;
    }

    void store (float* c, double b0, double b1, double b2, double a1, double a2)
    {
        c[0] = (float) b0;
        c[1] = (float) b1;
        c[2] = (float) b2;
        c[3] = (float) a1;
        c[4] = (float) a2;
    }

    double square (double x) { return x * x; }

    double slopeFactor (std::int32_t slopeType)
    {
        switch (slopeType)
        {
            case 1:  return 1.0;
            case 2:  return 0.707;
            case 3:  return 0.5;
            default: return 1.33;
        }
    }
}

void designShelve (float* coefficients, const ShelfParams* params, float scale, int high)
{
    if (params->gain == 0.0f)
    {
        setIdentity (coefficients);
        return;
    }

    const double A = std::pow (10.0, params->gain / 20.0);
    const double rootA = std::sqrt (A);
    const double q = slopeFactor (params->slopeType);
    const double s = high != 0 ? std::sqrt (rootA) : std::sqrt (1.0 / rootA);
    const double t = std::tan (pi * (double) scale * params->frequency);

    const double K = 1.0 / (t * s);
    const double K2 = K * K;
    const double alpha = (s + 1.0 / s) * 0.5 * q;
    const double B = 2.0 * K * alpha;
    const double n = 1.0 / (B + K2 + 1.0);

    const double a1 = -2.0 * (K2 - 1.0) * n;
    const double a2 = (K2 + 1.0 - B) * n;

    if (high != 0)
        store (coefficients,
               (A * K2 + 1.0 + B * rootA) * n,
               -2.0 * (A * K2 - 1.0) * n,
               (A * K2 + 1.0 - B * rootA) * n,
               a1, a2);
    else
        store (coefficients,
               (A + K2 + rootA * B) * n,
               -2.0 * (K2 - A) * n,
               (A + K2 - rootA * B) * n,
               a1, a2);
}

void designParametric (float* coefficients, const PeakParams* params, float scale)
{
    if (params->gain == 0.0f)
    {
        setIdentity (coefficients);
        return;
    }

    // Minus infinity has no finite design, so the deepest cut is -100 dB.
    const double gainDb = params->gain <= peakGainFloorDb ? peakGainFloorDb : (double) params->gain;
    const double A = std::pow (10.0, gainDb / 20.0);

    // A gain so close to 0 dB that A is exactly 1 would divide zero by zero
    // below; its design is the identity, the limit as A approaches 1.
    if (A == 1.0)
    {
        setIdentity (coefficients);
        return;
    }

    const double w0 = (double) scale * params->frequency;
    const double bw = preQvals[params->bandwidthIndex];

    // Reference gain 1, peak gain G, band-edge gain sqrt(G).
    const double G2 = A * A;
    const double G = std::sqrt (G2);
    const double v = std::fabs (G2 - G);
    const double r = std::fabs (G - 1.0);
    const double Bq = std::fabs (G2 - 1.0);

    // The analog filter's gain at the Nyquist frequency becomes the digital
    // filter's gain there.
    const double T = square (w0 * w0 - pi * pi);
    const double dw = 2.0 * w0 * std::sinh (std::log (2.0) * bw / 2.0);
    const double band = r * pi * pi * dw * dw / v;
    const double G1 = std::sqrt ((G2 * band + T) / (band + T));

    const double d1 = std::fabs (G2 - G1 * G1);
    const double d2 = std::fabs (G - G1 * G1);
    const double tanHalf2 = square (std::tan (w0 / 2.0));
    const double F = std::sqrt (d1 / Bq) * tanHalf2;

    // The upper band edge follows from the lower one W1. d2 is 0 where the
    // Nyquist gain equals the band-edge gain (for instance near 750 Hz at 48 kHz
    // with a 10-octave band), so nothing below divides by it: the edge is
    // taken with atan2, which gives its limit pi there, and the bandwidth
    // term W is only ever needed as d2 * W^2 = ((sqrt(d2) + sqrt(r) F) D)^2.
    const double W1 = w0 * std::pow (2.0, -bw / 2.0);
    const double W2 = 2.0 * std::atan2 (std::sqrt (r * d1 / Bq) * tanHalf2,
                                        std::sqrt (d2) * std::tan (W1 / 2.0));
    const double D = std::tan ((W2 - W1) / 2.0);
    const double d2W2 = square ((std::sqrt (d2) + std::sqrt (r) * F) * D);

    const double Gp = d2W2 - 2.0 * F * (std::fabs (G - G1) - std::sqrt (r * d2));
    const double Bp = 2.0 * F * (std::fabs (G2 - G1) - std::sqrt (Bq * d1));

    const double H = std::sqrt ((Gp + Bp) / v);
    const double O = std::sqrt ((G2 * Gp + G * Bp) / v);
    const double I = 1.0 / (F + 1.0 + H);

    store (coefficients,
           (G1 + F + O) * I,
           -2.0 * (G1 - F) * I,
           (F + G1 - O) * I,
           -2.0 * (1.0 - F) * I,
           (F + 1.0 - H) * I);
}
