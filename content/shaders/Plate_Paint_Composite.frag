// One finished paint layer laid over the composite of the layers before it (or over the bare top when it
// is the first), at the layers' texel centres: the colour pass (_Output 0) writes colour and gloss, the
// relief pass (_Output 1) the slope. The plate shader then reads one composite, whatever the number of
// finished layers.
uniform vec4 _BaseColor;
uniform sampler2D _Layer;
uniform vec4 _Layer_Color;
uniform float _Layer_Look;
uniform float _Layer_Drop_Colors;
uniform sampler2D _Source_Color;
uniform sampler2D _Source_Relief;
uniform float _First;
uniform float _Output;
out vec4 o_Color;

void main() {
    vec2 uv = gl_FragCoord.xy / vec2(textureSize(_Layer, 0));
    Surface s = _First > 0.5 ? Bare_Surface(_BaseColor.rgb) : Composite_Surface(_Source_Color, _Source_Relief, uv);
    Lay(s, _Layer, _Layer_Color, _Layer_Look, _Layer_Drop_Colors, uv);
    o_Color = _Output < 0.5 ? Surface_Color(s) : Surface_Relief(s);
}
