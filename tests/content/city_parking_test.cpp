// Parked cars of the generated city: kerbside spots spaced along the streets, clear of the
// crossroads, three of them waiting at the player's start, and none of it moving the rest of the city.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "content/city/city_generator.h"
#include "content/player_builder.h"
#include "engine/math/quaternion.h"

namespace vc {
namespace {

const CityLayout& City() {
    static const CityLayout layout = CityGenerator::Generate();
    return layout;
}

float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Distance of p from the street's centre line, and how far along it p lies (m).
float FromCentreLine(const CityStreet& s, Vector3 p, float& along) {
    const Vector3 d{s.to.x - s.from.x, 0.0f, s.to.z - s.from.z};
    const float length = d.Magnitude();
    const Vector3 f = d / length;
    along = (p.x - s.from.x) * f.x + (p.z - s.from.z) * f.z;
    return std::fabs((p.x - s.from.x) * f.z - (p.z - s.from.z) * f.x);
}

const CityStreet* StreetUnder(Vector3 p) {
    for (const CityStreet& s : City().streets) {
        float along = 0.0f;
        const float length = Flat(s.from, s.to);
        if (length < 1.0f) continue;
        if (FromCentreLine(s, p, along) <= s.halfWidth && along >= 0.0f && along <= length) return &s;
    }
    return nullptr;
}

TEST(CityParking, SpotsStandInTheOuterLaneAtTheKerbFacingAlongTheStreet) {
    const CityLayout& city = City();
    ASSERT_GT(city.parkingSpots.size(), 100u);
    for (const CityParkingSpot& spot : city.parkingSpots) {
        const CityStreet* street = StreetUnder(spot.position);
        ASSERT_NE(street, nullptr) << spot.position.x << "," << spot.position.z;
        float along = 0.0f;
        const float fromCentre = FromCentreLine(*street, spot.position, along);
        // A 2 m wide car inside the outer lane, its side near the kerb.
        EXPECT_NEAR(fromCentre, street->halfWidth - CityGenerator::kParkingKerbGap, 0.05f);
        EXPECT_GT(fromCentre, street->halfWidth - CityLayout::kLaneWidth);
        EXPECT_FLOAT_EQ(spot.position.y, CityLayout::kRoadY);
        const Vector3 facing = Quaternion::Euler(0.0f, spot.yaw, 0.0f) * Vector3::forward();
        const Vector3 d =
            Vector3{street->to.x - street->from.x, 0.0f, street->to.z - street->from.z}.Normalized();
        EXPECT_GT(std::fabs(Vector3::Dot(facing, d)), 0.999f);
        // Facing the traffic of its own side: the kerb is on its right.
        const Vector3 right{facing.z, 0.0f, -facing.x};
        const Vector3 centre = street->from + d * along;
        EXPECT_GT(Vector3::Dot(spot.position - centre, right), 0.0f);
    }
}

TEST(CityParking, NoSpotWithin15MetresOfACrossroadOrCloserThanACarLengthToAnother) {
    const CityLayout& city = City();
    for (std::size_t i = 0; i < city.parkingSpots.size(); ++i) {
        const Vector3 p = city.parkingSpots[i].position;
        for (int c : city.crossroads)
            EXPECT_GE(Flat(p, city.vehicleGraph.points[c].position), 15.0f) << "spot " << i;
        for (std::size_t j = i + 1; j < city.parkingSpots.size(); ++j)
            EXPECT_GE(Flat(p, city.parkingSpots[j].position), CityGenerator::kParkingMinGap)
                << i << " and " << j;
    }
}

TEST(CityParking, AboutOneSpotPer40MetresOfKerb) {
    const CityLayout& city = City();
    float kerb = 0.0f;
    for (const CityStreet& s : city.streets) kerb += 2.0f * std::max(0.0f, Flat(s.from, s.to) - 40.0f);
    const float perSpot = kerb / static_cast<float>(city.parkingSpots.size());
    EXPECT_GT(perSpot, 30.0f);
    EXPECT_LT(perSpot, 55.0f);
}

TEST(CityParking, ThreeSpotsWaitNearThePlayersStartOneBesideHim) {
    const CityLayout& city = City();
    const StreetSpot start = CentralStreetSpot(city);
    int within30 = 0, within6 = 0;
    for (const CityParkingSpot& spot : city.parkingSpots) {
        const float d = Flat(spot.position, start.position);
        within30 += d <= 30.0f ? 1 : 0;
        within6 += d <= 6.0f ? 1 : 0;
        // Room for him to stand: a car's half width and more.
        EXPECT_GE(d, CityGenerator::kParkingStartClearance);
    }
    EXPECT_GE(within6, 1);
    EXPECT_GE(within30, 3);
}

TEST(CityParking, EachSpotIsANamedSiteInOrder) {
    const CityLayout& city = City();
    for (std::size_t i = 0; i < city.parkingSpots.size(); ++i) {
        const CitySite* site = city.FindSite("ParkingSpot_" + std::to_string(i + 1));
        ASSERT_NE(site, nullptr) << i;
        EXPECT_TRUE(site->position == city.parkingSpots[i].position);
        EXPECT_EQ(site->yaw, city.parkingSpots[i].yaw);
    }
    EXPECT_EQ(city.FindSite("ParkingSpot_" + std::to_string(city.parkingSpots.size() + 1)), nullptr);
}

// A digest of everything but the parking spots, to the centimetre. The spots are drawn last and
// must not move a street, building or site the city had before them (the bundled road maps check the
// graphs byte for byte).
class Digest {
public:
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) h_ = (h_ ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
    }
    void Add(float v) { Add(static_cast<std::uint64_t>(std::llround(static_cast<double>(v) * 100.0))); }
    void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(std::string_view s) {
        for (char c : s) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }
    void Add(const CityBox& b) { Add(b.name), Add(b.center), Add(b.size), Add(b.yaw), Add(b.pitch); }
    void Add(const CityGraph& g) {
        for (const CityGraphPoint& p : g.points) {
            Add(p.position), Add(static_cast<std::uint64_t>(p.lineCount)),
                Add(p.speedLimit < 1e9f ? p.speedLimit : -1.0f);
            for (const CityGraphLink& l : p.links) Add(static_cast<std::uint64_t>(l.to)), Add(l.spacer);
        }
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

std::uint64_t DigestWithoutParking(const CityLayout& city) {
    Digest d;
    for (const CityStreet& s : city.streets)
        d.Add(s.from), d.Add(s.to), d.Add(static_cast<std::uint64_t>(s.lanes)), d.Add(s.spacer),
            d.Add(s.halfWidth);
    d.Add(city.vehicleGraph);
    d.Add(city.sidewalkGraph);
    for (int c : city.crossroads) d.Add(static_cast<std::uint64_t>(c));
    for (const CityCrossing& c : city.crossings) d.Add(c.from), d.Add(c.to);
    for (const CityTrafficLight& l : city.trafficLights) d.Add(l.position), d.Add(l.yaw);
    for (const CityBox& b : city.buildings) d.Add(b);
    for (const CityBox& b : city.ramps) d.Add(b);
    for (const CityBox& b : city.piers) d.Add(b);
    for (const CitySite& s : city.sites) {
        if (s.name.rfind("ParkingSpot_", 0) == 0) continue;
        d.Add(s.name), d.Add(s.position), d.Add(s.yaw);
    }
    return d.value();
}

TEST(CityParking, TheRestOfTheCityIsAsBeforeTheSpots) {
    EXPECT_EQ(DigestWithoutParking(City()), 6351727736037954798ull);
}

}  // namespace
}  // namespace vc
