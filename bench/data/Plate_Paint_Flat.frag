// The plate shader as it was before the relief (kept for the side-by-side frame cost in
// bench/plate_shader.cpp): one lookup per layer, a relief only at the paint edge.
// The cake top as the painting steps see it. Paint layer k pictures the canvas square from
// -_Canvas_Size / 2 to +_Canvas_Size / 2 of the plate's x (columns) and z (rows); it is laid over the
// top in order 00, 01, ..., each tinted by its "_Layer_kk_Color" (alpha 0: not shown). With
// _Use_Drop_Colors 0 (the regular material) a layer shows its tint where it is covered; with 1 (the
// colourful one) it shows the drops' own colours (the layer holds them premultiplied) times the tint.
// The guide layer shows as stripes while _Guide_Active is 1, the object shadow layer darkens the top
// while _Object_Shadow_Active is 1. An object step's guide (_Guide_Over_Paint 1) marks a place on top of
// the icing: its stripes do not fade under paint and its outline is bolder. Lighting follows the built-in "Lit" shader, with a little relief
// where icing lies.
uniform vec4 _BaseColor;
uniform float _Canvas_Size;
uniform float _Use_Drop_Colors;
uniform float _Icing_Relief;
uniform sampler2D _Paint_Layer_00;
uniform sampler2D _Paint_Layer_01;
uniform sampler2D _Paint_Layer_02;
uniform sampler2D _Paint_Layer_03;
uniform vec4 _Layer_00_Color;
uniform vec4 _Layer_01_Color;
uniform vec4 _Layer_02_Color;
uniform vec4 _Layer_03_Color;
uniform sampler2D _Guide_Layer;
uniform float _Guide_Active;
uniform vec4 _Guide_Color;
uniform float _Guide_Over_Paint;
uniform sampler2D _Object_Shadow_Layer;
uniform float _Object_Shadow_Active;
uniform float _Rim_Strength;
uniform float _Pastel;
uniform vec3 u_Light_Direction;
uniform vec3 u_Light_Color;
uniform vec3 u_Ambient_Color;
uniform vec3 u_Camera_Position;
uniform sampler2DShadow u_Shadow_Map;
uniform float u_Shadow_Strength;
uniform float u_Shadow_Bias;
uniform vec2 u_Shadow_Texel;
in vec3 v_Local;
in vec3 v_Normal;
in vec3 v_World_Position;
in vec4 v_Shadow_Position;
out vec4 o_Color;

float Light_Visibility(float facing) {
    if (u_Shadow_Strength <= 0.0) return 1.0;
    vec3 p = v_Shadow_Position.xyz / v_Shadow_Position.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = u_Shadow_Bias * (1.0 + 2.0 * (1.0 - facing));
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(u_Shadow_Map, vec3(p.xy + vec2(float(x), float(y)) * u_Shadow_Texel, p.z - bias));
    return sum / 9.0;
}

// Lays one paint layer over the colour. icing keeps the most any layer covers; top keeps the cover of
// the last shown layer, the current step's (later steps' layers stay hidden until they start).
void Lay(inout vec3 albedo, inout float icing, inout float top, sampler2D layer, vec4 tint, vec2 uv) {
    if (tint.a <= 0.0) return; // a layer not shown costs no lookup
    vec4 paint = texture(layer, uv);
    float cover = clamp(paint.a * tint.a, 0.0, 1.0);
    vec3 own = paint.a > 0.001 ? paint.rgb / paint.a : vec3(1.0);
    vec3 color = mix(tint.rgb, own * tint.rgb, _Use_Drop_Colors);
    albedo = mix(albedo, color, cover);
    icing = max(icing, cover);
    top = cover;
}

void main() {
    vec2 uv = v_Local.xz / _Canvas_Size + 0.5;
    vec3 albedo = _BaseColor.rgb;
    float icing = 0.0, top = 0.0;
    Lay(albedo, icing, top, _Paint_Layer_00, _Layer_00_Color, uv);
    Lay(albedo, icing, top, _Paint_Layer_01, _Layer_01_Color, uv);
    Lay(albedo, icing, top, _Paint_Layer_02, _Layer_02_Color, uv);
    Lay(albedo, icing, top, _Paint_Layer_03, _Layer_03_Color, uv);

    if (_Guide_Active > 0.5) {
        // The stripes fade where the current paint covers them, so the player sees what is left to do;
        // the outline stays.
        float guide = texture(_Guide_Layer, uv).a;
        float stripe = step(0.5, fract((v_Local.x + v_Local.z) * 3.0));
        float edge = clamp(fwidth(guide) * mix(6.0, 12.0, _Guide_Over_Paint), 0.0, 1.0);
        float fade = 1.0 - 0.8 * top * (1.0 - _Guide_Over_Paint);
        float fill = guide * _Guide_Color.a * (0.45 + 0.35 * stripe) * fade;
        albedo = mix(albedo, _Guide_Color.rgb, clamp(fill + edge, 0.0, 1.0));
    }
    if (_Object_Shadow_Active > 0.5) albedo *= 1.0 - 0.45 * texture(_Object_Shadow_Layer, uv).a;

    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    // Relief: the icing's edge as a height step, turned into a normal tilt (surface gradient).
    vec3 dpdx = dFdx(v_World_Position), dpdy = dFdy(v_World_Position);
    float h = icing * _Icing_Relief;
    vec3 r1 = cross(dpdy, n), r2 = cross(n, dpdx);
    float det = dot(dpdx, r1);
    if (abs(det) > 1e-12) n = normalize(abs(det) * n - sign(det) * (dFdx(h) * r1 + dFdy(h) * r2));

    albedo = mix(albedo, vec3(1.0), _Pastel);
    vec3 l = -normalize(u_Light_Direction);
    vec3 v = normalize(u_Camera_Position - v_World_Position);
    float facing = clamp(dot(n, l), 0.0, 1.0);
    float wrap = clamp((dot(n, l) + 0.45) / 1.45, 0.0, 1.0);
    float visibility = mix(1.0, Light_Visibility(facing), u_Shadow_Strength);
    vec3 light = u_Ambient_Color + u_Light_Color * wrap * visibility;
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * _Rim_Strength;
    // A soft sheen on the icing.
    vec3 halfway = normalize(l + v);
    float sheen = pow(clamp(dot(n, halfway), 0.0, 1.0), 40.0) * 0.25 * icing * visibility;
    vec3 color = albedo * light + (rim + sheen) * mix(u_Light_Color, vec3(1.0), 0.5) * (0.6 + 0.4 * visibility);
    o_Color = vec4(color, 1.0);
}
