// The cake top lit, once its paint is known (a Surface): the guide layer shows as stripes while
// _Guide_Active is 1, the object shadow layer darkens the top while _Object_Shadow_Active is 1. An object
// step's guide (_Guide_Over_Paint 1) marks a place on top of the icing: its stripes do not fade under
// paint and its outline is bolder. Lighting follows the built-in "Lit" shader, with the paint's relief
// tilting the normal, and its shadows through the engine's Light_Visibility piece (listed before this
// file). All of this is display only: the layers' texels are read back without it.
uniform vec4 _BaseColor;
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
in vec3 v_Local;
in vec3 v_Normal;
in vec3 v_World_Position;
in vec3 v_Axis_X;
in vec3 v_Axis_Z;

// Where the top's point (uv on the canvas square) falls on the paint layers.
vec2 Canvas_Uv() {
    return v_Local.xz / _Canvas_Size + 0.5;
}

vec3 Shade(Surface s, vec2 uv) {
    vec3 albedo = s.albedo;
    if (_Guide_Active > 0.5) {
        // What the current paint covers of the guide goes under the icing, stripes and outline alike, so
        // the player sees exactly what is left to do: striped inside, a dashed outline around. An object
        // step's guide marks a place on top of the icing and stays drawn over it, its outline solid.
        float guide = texture(_Guide_Layer, uv).a;
        float stripe = step(0.5, fract((v_Local.x + v_Local.z) * 3.0));
        float dash = mix(step(0.45, fract((v_Local.x - v_Local.z) * 5.0)), 1.0, _Guide_Over_Paint);
        float edge = clamp(fwidth(guide) * mix(6.0, 12.0, _Guide_Over_Paint), 0.0, 1.0) * dash;
        float fade = mix(1.0 - s.top, 1.0, _Guide_Over_Paint);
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
    float sheen = pow(clamp(dot(n, halfway), 0.0, 1.0), Shine(s.gloss)) * s.gloss * visibility;
    return albedo * light + (rim + sheen) * mix(u_Light_Color, vec3(1.0), 0.5) * (0.6 + 0.4 * visibility);
}
