// What the paint layers laid so far add up to at a point of the cake top, and how one more layer is laid
// over it. Shared by the plate shader (the live layer, over the composite) and the composite pass (one
// finished layer at a time, at the layers' texel centres), so both add a layer the same way. Paint layer
// k pictures the canvas square from -_Canvas_Size / 2 to +_Canvas_Size / 2; a layer shows its tint
// ("_Layer_kk_Color", alpha 0: not shown) where it is covered, or, with its drop colours on
// ("_Layer_kk_Drop_Colors" 1), the drops' own colours (the layer holds them premultiplied) times the tint.
// Each layer's cover, smoothed over its neighbours, is also a height whose slope tilts the lit normal,
// the way its "_Layer_kk_Look" says (0 piped icing, 1 sauce, 2 powder).
uniform float _Canvas_Size;
uniform float _Icing_Relief;

struct Surface {
    vec3 albedo;
    vec2 slope;  // the height's gradient over the top's x and z
    float gloss; // highlight strength; its tightness follows from it (Shine)
    float top;   // the cover of the layer laid last
};

// The state stored in the composite: colour and gloss in one target, the slope in another, each slope
// component in two bytes.
const float Slope_Range = 16.0;

// A random value per texel (one grain each, so the composite holds the same grains as a live layer).
float Grain(vec2 cell, float seed) {
    return fract(sin(dot(cell + seed, vec2(12.9898, 78.233))) * 43758.5453);
}

// Broad on piped icing (gloss 0.45), tight on sauce (0.8).
float Shine(float gloss) {
    return mix(36.0, 90.0, smoothstep(0.45, 0.8, gloss));
}

// Lays one paint layer over the surface. Four taps around the point (through the linear sampler) give a
// smoothed cover; its edge, sharpened again to about a texel, is the anti-aliased outline of the paint,
// and its gradient the slope of the bead's shoulder.
void Lay(inout Surface s, sampler2D layer, vec4 tint, float look, float drop_colors, vec2 uv) {
    if (tint.a <= 0.0) return; // a layer not shown costs no lookup
    vec2 size = vec2(textureSize(layer, 0));
    vec2 r = 3.0 / size;
    vec4 e = texture(layer, uv + vec2(r.x, 0.0));
    vec4 w = texture(layer, uv - vec2(r.x, 0.0));
    vec4 n = texture(layer, uv + vec2(0.0, r.y));
    vec4 so = texture(layer, uv - vec2(0.0, r.y));
    vec4 paint = (e + w + n + so) * 0.25;
    float smooth_cover = clamp(paint.a * tint.a, 0.0, 1.0);
    float cover = smoothstep(0.15, 0.55, smooth_cover);
    // Height profile h(c) = c (2 - c): steep at the edge, flat on top, so a bead has a rounded shoulder.
    vec2 dc = vec2(e.a - w.a, n.a - so.a) * tint.a / (2.0 * r * _Canvas_Size);
    float relief = look < 0.5 ? 1.0 : (look < 1.5 ? 0.35 : 0.25);
    vec2 slope = dc * (2.0 - 2.0 * smooth_cover) * relief * _Icing_Relief;
    vec3 own = paint.a > 0.001 ? paint.rgb / paint.a : vec3(1.0);
    vec3 color = mix(tint.rgb, own * tint.rgb, clamp(drop_colors, 0.0, 1.0));
    if (look > 1.5) {
        // Powder: a dusting of fine grains, thinner towards its edge, each grain a little tilted.
        vec2 cell = floor(uv * size);
        float g = Grain(cell, 0.0);
        cover *= mix(0.55, 1.0, step(0.35 * (1.0 - smooth_cover), g));
        color *= mix(0.9, 1.06, g);
        slope += (vec2(g, Grain(cell, 189.0)) - 0.5) * 0.9 * cover;
    }
    s.albedo = mix(s.albedo, color, cover);
    s.slope = s.slope * (1.0 - 0.6 * cover) + slope;
    float gloss = look < 0.5 ? 0.45 : (look < 1.5 ? 0.8 : 0.0);
    s.gloss = mix(s.gloss, gloss, cover);
    s.top = cover;
}

Surface Bare_Surface(vec3 base) {
    return Surface(base, vec2(0.0), 0.0, 0.0);
}

vec2 Encode_16(float v) {
    float q = floor(clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
    float high = floor(q / 256.0);
    return vec2(high, q - high * 256.0) / 255.0;
}

float Decode_16(vec2 e) {
    return (e.x * 255.0 * 256.0 + e.y * 255.0) / 65535.0;
}

vec4 Surface_Color(Surface s) {
    return vec4(clamp(s.albedo, 0.0, 1.0), clamp(s.gloss, 0.0, 1.0));
}

vec4 Surface_Relief(Surface s) {
    vec2 v = s.slope / (2.0 * Slope_Range) + 0.5;
    return vec4(Encode_16(v.x), Encode_16(v.y));
}

// The surface a composite holds at uv (its top is not kept: the layer laid next sets it), filtered
// between the texel centres it was laid at (a high and a low byte filtered apart still sum right).
Surface Composite_Surface(sampler2D color, sampler2D relief, vec2 uv) {
    vec4 c = texture(color, uv);
    vec4 h = texture(relief, uv);
    vec2 slope = (vec2(Decode_16(h.xy), Decode_16(h.zw)) - 0.5) * 2.0 * Slope_Range;
    return Surface(c.rgb, slope, c.a, 0.0);
}
