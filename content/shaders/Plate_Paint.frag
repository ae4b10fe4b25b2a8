// The cake top as the painting steps see it. Paint layer k pictures the canvas square from
// -_Canvas_Size / 2 to +_Canvas_Size / 2 of the plate's x (columns) and z (rows); it is laid over the
// top in order 00, 01, ..., each tinted by its "_Layer_kk_Color" (alpha 0: not shown). With
// _Use_Drop_Colors 0 (the regular material) a layer shows its tint where it is covered; with 1 (the
// colourful one) it shows the drops' own colours (the layer holds them premultiplied) times the tint.
// The guide layer shows as stripes while _Guide_Active is 1, the object shadow layer darkens the top
// while _Object_Shadow_Active is 1. An object step's guide (_Guide_Over_Paint 1) marks a place on top of
// the icing: its stripes do not fade under paint and its outline is bolder. Lighting follows the built-in
// "Lit" shader. Each layer's cover, smoothed over its neighbours, is also a height: its normal is lit, so
// the paint stands up in rounded beads, the way its "_Layer_kk_Look" says (0 piped icing, 1 sauce, 2
// powder). All of this is display only: the layers' texels are read back without this shader.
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
uniform float _Layer_00_Look;
uniform float _Layer_01_Look;
uniform float _Layer_02_Look;
uniform float _Layer_03_Look;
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
in vec3 v_Axis_X;
in vec3 v_Axis_Z;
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

// What the layers laid so far add up to at this point of the top.
struct Surface {
    vec3 albedo;
    vec2 slope;    // the height's gradient over the top's x and z
    float icing;   // the most any layer covers
    float top;     // the cover of the last shown layer, the current step's
    float gloss;   // highlight strength
    float shine;   // highlight exponent
};

float Grain(vec2 uv) {
    vec2 cell = floor(uv * 900.0);
    return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
}

// Lays one paint layer over the surface: later layers over earlier ones. Four taps around the point
// (through the linear sampler) give a smoothed cover; its edge, sharpened again to about a texel, is the
// anti-aliased outline of the paint, and its gradient the slope of the bead's shoulder.
void Lay(inout Surface s, sampler2D layer, vec4 tint, float look, vec2 uv) {
    if (tint.a <= 0.0) return; // a layer not shown costs no lookup
    vec2 r = 3.0 / vec2(textureSize(layer, 0));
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
    vec3 color = mix(tint.rgb, own * tint.rgb, _Use_Drop_Colors);
    if (look > 1.5) {
        // Powder: a dusting of fine grains, thinner towards its edge, each grain a little tilted.
        float g = Grain(uv);
        cover *= mix(0.55, 1.0, step(0.35 * (1.0 - smooth_cover), g));
        color *= mix(0.9, 1.06, g);
        slope += (vec2(g, Grain(uv + 0.37)) - 0.5) * 0.9 * cover;
    }
    s.albedo = mix(s.albedo, color, cover);
    s.slope = s.slope * (1.0 - 0.6 * cover) + slope;
    float gloss = look < 0.5 ? 0.45 : (look < 1.5 ? 0.8 : 0.0);
    float shine = look < 0.5 ? 36.0 : 90.0;
    s.gloss = mix(s.gloss, gloss, cover);
    s.shine = mix(s.shine, shine, cover);
    s.icing = max(s.icing, cover);
    s.top = cover;
}

void main() {
    vec2 uv = v_Local.xz / _Canvas_Size + 0.5;
    Surface s = Surface(_BaseColor.rgb, vec2(0.0), 0.0, 0.0, 0.0, 40.0);
    Lay(s, _Paint_Layer_00, _Layer_00_Color, _Layer_00_Look, uv);
    Lay(s, _Paint_Layer_01, _Layer_01_Color, _Layer_01_Look, uv);
    Lay(s, _Paint_Layer_02, _Layer_02_Color, _Layer_02_Look, uv);
    Lay(s, _Paint_Layer_03, _Layer_03_Color, _Layer_03_Look, uv);
    vec3 albedo = s.albedo;
    float top = s.top;

    if (_Guide_Active > 0.5) {
        // What the current paint covers of the guide goes under the icing, stripes and outline alike, so
        // the player sees exactly what is left to do: striped inside, a dashed outline around. An object
        // step's guide marks a place on top of the icing and stays drawn over it, its outline solid.
        float guide = texture(_Guide_Layer, uv).a;
        float stripe = step(0.5, fract((v_Local.x + v_Local.z) * 3.0));
        float dash = mix(step(0.45, fract((v_Local.x - v_Local.z) * 5.0)), 1.0, _Guide_Over_Paint);
        float edge = clamp(fwidth(guide) * mix(6.0, 12.0, _Guide_Over_Paint), 0.0, 1.0) * dash;
        float fade = mix(1.0 - top, 1.0, _Guide_Over_Paint);
        float fill = guide * _Guide_Color.a * (0.45 + 0.35 * stripe);
        albedo = mix(albedo, _Guide_Color.rgb, clamp(fill + edge, 0.0, 1.0) * fade);
    }
    if (_Object_Shadow_Active > 0.5) albedo *= 1.0 - 0.45 * texture(_Object_Shadow_Layer, uv).a;

    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    // Relief: the paint's height gradient over the top's x and z tilts the normal.
    n = normalize(n - s.slope.x * normalize(v_Axis_X) - s.slope.y * normalize(v_Axis_Z));

    albedo = mix(albedo, vec3(1.0), _Pastel);
    vec3 l = -normalize(u_Light_Direction);
    vec3 v = normalize(u_Camera_Position - v_World_Position);
    float facing = clamp(dot(n, l), 0.0, 1.0);
    float wrap = clamp((dot(n, l) + 0.45) / 1.45, 0.0, 1.0);
    float visibility = mix(1.0, Light_Visibility(facing), u_Shadow_Strength);
    vec3 light = u_Ambient_Color + u_Light_Color * wrap * visibility;
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * _Rim_Strength;
    // The paint's highlight: broad on piped icing, tight and bright on sauce, none on powder.
    vec3 halfway = normalize(l + v);
    float sheen = pow(clamp(dot(n, halfway), 0.0, 1.0), s.shine) * s.gloss * visibility;
    vec3 color = albedo * light + (rim + sheen) * mix(u_Light_Color, vec3(1.0), 0.5) * (0.6 + 0.4 * visibility);
    o_Color = vec4(color, 1.0);
}
